/*
 * Tests the tools that draw lines, add points, divide edges and bend them. A test adds a graded
 * piece, works on it with pointer, keys and typed answers, and then compares the result in every
 * size with a formula or with a fresh copy of the piece. In the formulas n is the size's step from
 * the base size, 0 for the base itself. Answers must be queued before the click that opens their
 * dialog. Most tests end by undoing their steps, or by checking that nothing has changed.
 */
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include "mainstay/OrvelLocale.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTableWidget>

#include <cmath>
#include <functional>

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;
using testing::ElementsAre;

namespace {

// The aliases below give this one fixture a name for each tool, so that the tests are reported by
// tool while sharing the helpers.
class Drafting : public ToolTest
{
protected:
    // Without pieces the index is -1, for which value() gives a null pointer instead of failing.
    // newestLine() follows that pointer, so it needs a piece with a path.
    std::shared_ptr<Piece> newest() const { return document()->pieces().value(document()->pieces().size() - 1); }
    Chain newestLine() const { return newest()->base().paths.back().chain(); }

    // Compares the course of the outlines and not their points, so a point added on an edge makes
    // no difference. The original has to be a piece built separately, since the drawn one has been
    // changed.
    void expectSameOutlines(const std::shared_ptr<Piece>& piece, const std::shared_ptr<Piece>& original) const
    {
        for (const SizeNumber size : sizes())
            EXPECT_LT(deviation(outline(piece, size), outline(original, size)), 1e-9);
    }
};

using SegmentTool = Drafting;
using PointTool = Drafting;
using IntersectionPointsTool = Drafting;
using SegmentPointTool = Drafting;
using DivideTool = Drafting;
using CurveTool = Drafting;

} // namespace

// An opening is the chord between the line's end and where the end would lie at angle 0. Length 10
// with opening 10 turns the line by 60 degrees, to {5, 8.660}. Length 1.6 with opening 3.2 turns
// it right round. In the fifth case the opening and the length win over the X distance of 3.
TEST_F(SegmentTool, DrawsByMeasures)
{
    const std::pair<Fields, Point2D> cases[] = {
        {{{"editLength", "10"}, {"editOpening", "10"}}, {5, 8.660}},
        {{{"editLength", "10"}, {"editOpening", "-10"}}, {5, -8.660}},
        {{{"editLength", "1.6"}, {"editOpening", "3.2"}}, {-1.6, 0}},
        {{{"editLength", "10"}, {"editAngle", "90"}}, {0, 10}},
        {{{"editOpening", "10"}, {"editDistanceX", "3"}, {"editLength", "10"}}, {5, 8.660}},
        {{{"editDistanceX", "3"}, {"editDistanceY", "-4"}}, {3, -4}},
    };
    for (const auto& [fields, end] : cases) {
        use("line").answer(fields).click({0, 0}, Qt::Key_Alt);
        EXPECT_THAT(newestLine().end(), isAt(end, 1e-3));
        // Each case starts again from an empty document.
        undoStack().undo();
    }

    // At length 10 the widest opening is 20, so OK must refuse 21.
    use("line")
        .cancel([](QDialog& dialog) {
            fill(dialog, {{"editLength", "10"}, {"editOpening", "21"}});
            EXPECT_FALSE(pressOk(dialog));
        })
        .click({0, 0}, Qt::Key_Alt);
    // Both clicks fall on one place, which gives a line without length.
    user().doubleClick({7, 7});
    // No length leaves no direction for an opening to turn, and nothing to draw.
    user().answer({{"editLength", "0"}, {"editOpening", "5"}}).click({0, 0}, Qt::Key_Alt);
    expectNoChange();
}

// Both places are slightly off and are caught by the pattern: the first by the corner {40, 60},
// the second by the hem at 10. The corner moves by n and 2n. The hem point lies a quarter of the
// way along, so it moves by n / 4: one size up, the line runs from {41, 62} to {10.25, 0}.
TEST_F(SegmentTool, FollowsThePointAndTheEdgeThatItTouchesInEverySize)
{
    const auto piece = add(gradedRectangle());
    use("line").click({40.1, 60}).move({10, 0.1});
    EXPECT_NEAR(readOut(InfoField::DeltaX), -30, 1e-9);
    user().click({10, 0.1});

    for (const SizeNumber size : sizes()) {
        const double n = stepOf(size);
        EXPECT_THAT(internalLines(piece, size).at(0).flattened(),
                    ElementsAre(isAt({40 + n, 60 + 2 * n}), isAt({10 + n / 4, 0})));
    }
    expectSameOutlines(piece, gradedRectangle());
    expectUndoRestoresDocument();
}

// The second line ends where the first began, and the third closes the gap between them. The right
// triangle has an area of 30 * 40 / 2 = 600, and each line remains an undo step of its own.
TEST_F(SegmentTool, LinesDrawnEndToEndCloseIntoAnOutline)
{
    use("line").drag({0, 0}, {30, 0}).drag({0, 40}, {0, 0}).drag({30, 0}, {0, 40});
    ASSERT_EQ(document()->pieces().size(), 1);
    EXPECT_EQ(newest()->base().paths.size(), 1U);
    EXPECT_NEAR(outline(newest(), sizes().front()).area(), 600, 1e-9);
    expectUndoRestoresDocument(3);
}

// The line extends by 10 and 1. Shift makes it level, so the height reads 0 until the key is let
// go. The grid then rounds the extents and not the place: from 0.3, the pointer at {5.2, 3.1} is
// 4.9 and 2.8 away, which become 5 and 3.
TEST_F(SegmentTool, ShiftRoundsTheDirectionAndTheGridTheExtents)
{
    use("line").click({0.3, 0.3}).move({10.3, 1.3}).hold(Qt::Key_Shift);
    EXPECT_EQ(readOut(InfoField::DeltaY), 0);
    user().letGo(Qt::Key_Shift);
    EXPECT_NEAR(readOut(InfoField::DeltaY), 1, 1e-9);

    DocumentView::settings().snapToGrid = true;
    user().click({5.2, 3.1});
    EXPECT_THAT(newestLine().flattened(), ElementsAre(isAt({0.3, 0.3}), isAt({5.3, 3.3})));
}

// The corner at {50.3, 70.3} would also lie on the grid counted from the first point, being
// exactly 40 and 60 away, and both read-outs must show that. In the open, 9.7 becomes 10, so {20,
// 20} turns into {20.3, 20.3}.
TEST_F(SegmentTool, AnEndOnThePatternStaysThereWhileTheGridSnaps)
{
    DocumentView::settings().snapToGrid = true;
    const auto piece = add(gradedRectangle(40, 60, {10.3, 10.3}));
    const auto other = add(gradedRectangle(10, 10, {70.3, 0.3}));
    use("line").press({10.3, 10.3}).move({30, 40}).move({50.3, 70.3});
    EXPECT_NEAR(readOut(InfoField::DeltaX), 40, 1e-9);
    EXPECT_NEAR(readOut(InfoField::DeltaY), 60, 1e-9);
    user().release({50.3, 70.3});
    // Away from the pattern the grid still counts whole steps from the first point.
    use("line").press({10.3, 10.3}).move({20, 20}).release({20, 20});
    // The corner of another piece is kept too. The line belongs to the piece that it starts in, and follows its start.
    use("line").press({50.3, 10.3}).move({60, 5}).move({70.3, 0.3}).release({70.3, 0.3});

    for (const SizeNumber size : sizes()) {
        const double n = stepOf(size);
        const std::vector<Chain> lines = internalLines(piece, size);
        ASSERT_EQ(lines.size(), 3U);
        EXPECT_THAT(lines[0].flattened(), ElementsAre(isAt({10.3, 10.3}), isAt({50.3 + n, 70.3 + 2 * n})));
        EXPECT_THAT(lines[1].flattened(), ElementsAre(isAt({10.3, 10.3}), isAt({20.3, 20.3})));
        // Both ends move by n, although the second one lies on the corner of the other piece.
        EXPECT_THAT(lines[2].flattened(), ElementsAre(isAt({50.3 + n, 10.3}), isAt({70.3 + n, 0.3})));
    }
    EXPECT_FALSE(view().instantInfo()) << "the snap label outlives the segment";
    expectSameOutlines(piece, gradedRectangle(40, 60, {10.3, 10.3}));
    expectSameOutlines(other, gradedRectangle(10, 10, {70.3, 0.3}));
}

// Five gestures make four undo steps, because the first click falls on a corner that is there
// already. The next splits the edge at {30, 10}, the drag counts where it ends, and the typed
// point lands outside the outline but still belongs to the piece. The last click is far from the
// piece and starts a new one.
TEST_F(PointTool, SplitsAnEdgeMarksThePieceOrStartsANewOne)
{
    const auto piece = add(gradedBodice());
    use("point").click({30, 0}).click({29.9, 10}).drag({3, 3}, {5, 5});
    user().answer({{"editDistance", "4"}, {"editAngle", "-90"}}).click({0, 0}, Qt::Key_Alt).click({50, 50});

    EXPECT_TRUE(piece->base().vertex(pointAt(piece, {30, 10})));
    EXPECT_TRUE(pointAt(piece, {5, 5}));
    EXPECT_TRUE(pointAt(piece, {0, -4}));
    EXPECT_NE(newest(), piece);
    EXPECT_TRUE(pointAt(newest(), {50, 50}));
    expectSameOutlines(piece, gradedBodice());
    expectUndoRestoresDocument(4);
}

// Measured from the corner {40, 60}, the point moves with it by n and 2n. Measured from inside the
// cloth, it stays at {20, 25} in every size.
TEST_F(PointTool, ATypedPointFollowsThePointThatItIsMeasuredFrom)
{
    const auto piece = add(gradedRectangle());
    use("point").answer({{"editOffsetX", "-5"}, {"editOffsetY", "-5"}}).click({40, 60}, Qt::Key_Alt);
    // From inside the cloth there is nothing to follow.
    user().answer({{"editDistance", "5"}, {"editAngle", "90"}}).click({20, 20}, Qt::Key_Alt);

    const Id fromCorner = pointAt(piece, {35, 55});
    const Id fromCloth = pointAt(piece, {20, 25});
    ASSERT_TRUE(fromCorner && fromCloth);
    for (const SizeNumber size : sizes()) {
        const double n = stepOf(size);
        EXPECT_THAT(*piece->shape(size).position(fromCorner), isAt({35 + n, 55 + 2 * n}));
        EXPECT_THAT(*piece->shape(size).position(fromCloth), isAt({20, 25}));
    }
    expectSameOutlines(piece, gradedRectangle());
    expectUndoRestoresDocument(2);
}

// A point clicked onto an edge keeps its share of the edge, so its distance from the corner
// changes with the size. A typed one must keep the distance instead: 7 along the hem stays 7 in
// every size, however long the hem gets. The edge is split there all the same.
TEST_F(Drafting, ATypedPointOrLineThatLandsOnAnEdgeKeepsItsDistanceFromWhereItIsMeasuredInEverySize)
{
    const auto slanted = [] { return gradedPolygon({{{0, 0}}, {{30, 0}, {1, 0}}, {{10, 40}, {0.5, 1}}}); };
    const auto rectangle = [] { return gradedRectangle(); };
    // The direction of the slanted edge itself, so that the typed end falls on that edge. It is
    // typed with 17 digits, which give back the same double when read.
    const double up = (Point2D(10, 40) - Point2D(30, 0)).angle();
    const struct {
        const char* tool;
        std::function<std::shared_ptr<Piece>()> piece;
        Point2D from;
        Fields typed;
        Point2D lands;
    } cases[] = {
        {"point", rectangle, {40, 60}, {{"editOffsetX", "-5"}}, {35, 60}},
        {"point", rectangle, {0, 0}, {{"editDistance", "7"}, {"editAngle", "0"}}, {7, 0}},
        {"point", rectangle, {40, 0}, {{"editOffsetY", "10"}}, {40, 10}},
        {"point",
         slanted,
         {30, 0},
         {{"editDistance", "10"}, {"editAngle", QString::number(up, 'g', 17)}},
         Point2D(30, 0) + Point2D(10, 0).rotated(up)},
        {"line", rectangle, {0, 0}, {{"editLength", "10"}, {"editAngle", "0"}}, {10, 0}},
        {"line", rectangle, {40, 60}, {{"editLength", "10"}, {"editAngle", "-90"}}, {40, 50}},
        {"line",
         slanted,
         {30, 0},
         {{"editLength", "10"}, {"editAngle", QString::number(up, 'g', 17)}},
         Point2D(30, 0) + Point2D(10, 0).rotated(up)},
    };
    for (const auto& [tool, piece, from, typed, lands] : cases) {
        SCOPED_TRACE(std::string(tool) + " to " + std::to_string(lands.x) + ", " + std::to_string(lands.y));
        // Built twice, so that the drawing cannot touch the piece that the distances and outlines
        // are compared with.
        const auto original = piece();
        const auto drawn = add(piece());
        use(tool).answer(typed).click(from, Qt::Key_Alt);
        const Id corner = pointAt(original, from);
        const Id landed = pointAt(drawn, lands, 1e-6);
        ASSERT_TRUE(landed);
        for (const SizeNumber size : sizes()) {
            const Shape shape = drawn->shape(size);
            const Point2D start = *original->shape(size).position(corner);
            ASSERT_TRUE(shape.outline()->indexOfVertex(landed)) << "the edge is split there";
            EXPECT_NEAR(shape.position(landed)->distance(start), from.distance(lands), 1e-9) << size.value;
            if (std::string(tool) == "line") {
                EXPECT_NEAR(shape.paths.back().chain().length(), from.distance(lands), 1e-9) << size.value;
            }
        }
        expectSameOutlines(drawn, original);
        expectUndoRestoresDocument();
        // Otherwise the next case's piece would lie on top of this one.
        emptyDocument();
    }
}

// The distance is measured horizontally, so the line itself stands upright at x = 5. It cuts the
// hem and the top, which gives one new point on each.
TEST_F(IntersectionPointsTool, AddsPointsAtADistance)
{
    const auto piece = add(gradedRectangle());
    selectPiece(piece);
    use("ipoint").answer({{"radioHorizontal", true}, {"editDistance", "5"}}).click({0, 0}, Qt::Key_Alt);
    EXPECT_THAT(outlinePoints(piece, SizeNumber(2)),
                ElementsAre(isAt({0, 0}), isAt({5, 0}), isAt({40, 0}), isAt({40, 60}), isAt({5, 60}), isAt({0, 60})));
    expectSameOutlines(piece, gradedRectangle());
    expectUndoRestoresDocument();
}

// Shift keeps the line level. It is pressed at height 1 and slid to 54, and the points must come
// where the button is released, one on each side of the piece.
TEST_F(IntersectionPointsTool, SlidesTheLineWhileTheButtonIsHeld)
{
    const auto piece = add(gradedBodice());
    selectPiece(piece);
    use("ipoint")
        .click({-10, 0})
        .move({-5, 1})
        .hold(Qt::Key_Shift)
        .press({-5, 1})
        .move({-5, 54})
        .picture("ipoint")
        .release({-5, 54});

    const auto onTheLine = [](Point2D point) { return std::abs(point.y - 54) < 1e-9; };
    EXPECT_EQ(std::ranges::count_if(outlinePoints(piece, SizeNumber(2)), onTheLine), 2);
    expectSameOutlines(piece, gradedBodice());
    expectUndoRestoresDocument();
}

// The second piece is selected after the line has been started, so the selection has to be checked
// again at the press.
TEST_F(IntersectionPointsTool, NeedsExactlyOneSelectedPiece)
{
    const auto second = add(gradedRectangle(10, 10, {50, 0}));
    selectPiece(add(gradedRectangle()));
    use("ipoint").click({-10, 5}).move({-5, 5}).press({-5, 5});
    selectPiece(second);
    user().press({-5, 5}).release({-5, 5});
    EXPECT_EQ(said.help.first(), "Please select only one piece");
    EXPECT_EQ(said.shownHelp, "Please select only one piece") << "the release takes back why the press was refused";
    expectNoChange();
}

// The click at 30 is nearer to the end at 40, so a distance of 5 gives 35. That end moves with the
// size, and the point goes with it to 35 + n.
TEST_F(SegmentPointTool, MeasuresFromTheNearerEnd)
{
    const auto piece = add(gradedRectangle());
    use("spoint")
        .answerWith([](QDialog& dialog) {
            EXPECT_EQ(shownText(dialog, "labelLength"), "40 cm");
            fill(dialog, {{"editDistance", "5"}});
        })
        .click({30, 0});
    for (const SizeNumber size : sizes())
        EXPECT_THAT(outlinePoints(piece, size).at(1), isAt({35.0 + stepOf(size), 0}));
    expectUndoRestoresDocument();

    // The side is 60 long, so 61 does not fit, and the message gives the limits. The cancelled
    // dialog after it must clear that message.
    use("spoint").answer({{"editDistance", "61"}}).click({0, 10});
    EXPECT_EQ(said.shownHelp, "No point added: the distance must be more than 0 and less than 60 cm");
    user().cancel().click({0, 10});
    EXPECT_EQ(said.shownHelp, "") << "a cancelled dialog says nothing";
    user().click({20, 20});
    expectNoChange();
}

// The rows of the table are the sizes, and column 4 is the distance. The sizes are checked from
// the smallest up, so XS is named first, with its length of 40 - 2 = 38.
TEST_F(SegmentPointTool, SaysWhichSizeHasNoRoomForThePoint)
{
    add(gradedRectangle());
    // Only the base size gets a distance: the others keep 0, which is the end.
    use("spoint").answer({{"tableLengths[2,4]", "5"}}).click({30, 0}, Qt::Key_Alt);
    EXPECT_EQ(said.shownHelp, "No point added: in size XS the distance must be more than 0 and less than 38 cm");
    user().answer({{"tableLengths[0,4]", "5"},
                   {"tableLengths[1,4]", "5"},
                   {"tableLengths[2,4]", "5"},
                   {"tableLengths[3,4]", "5"},
                   {"tableLengths[4,4]", "42"}});
    // XL is 42 long, and a distance of 42 is the end itself, which is refused just as 0 is.
    user().click({30, 0}, Qt::Key_Alt);
    EXPECT_EQ(said.shownHelp, "No point added: in size XL the distance must be more than 0 and less than 42 cm");
    expectNoChange();
}

// The five pasted lines fill the distance column from the smallest size to the largest. With steps
// from -2 to 2, that makes 12 + n: 10 for the first and 14 for the last.
TEST_F(SegmentPointTool, TakesAPastedDistanceForEachSizeAlongACurve)
{
    const auto piece = add(gradedBodice());
    const auto armhole = piece->base().outline()->runAround(2);
    use("spoint")
        .answerWith([](QDialog& dialog) {
            child<QTableWidget>(dialog, "tableLengths").setRangeSelected({0, 4, 4, 4}, true);
            QApplication::clipboard()->setText("10\n11\n12\n13\n14");
            fill(dialog, {{"buttonPaste", true}});
        })
        .click({29, 35.2}, Qt::Key_Alt);

    for (const SizeNumber size : sizes()) {
        const Shape shape = piece->shape(size);
        EXPECT_NEAR(shape.chain(shape.outline()->runAround(2)).length(), 12 + stepOf(size), 1e-9);
        // The edge keeps its id when the point splits it, so it can still be found in every size.
        EXPECT_TRUE(shape.contains(armhole));
    }
    expectSameOutlines(piece, gradedBodice());
    expectUndoRestoresDocument();
}

// The first two clicks miss every edge. Dividing into one part changes nothing, so only the
// division into five leaves an undo step.
TEST_F(DivideTool, MakesEqualPartsInEverySize)
{
    const auto piece = add(gradedBodice());
    const auto armhole = piece->base().outline()->runAround(2);
    use("divide").click({12, 30}).click({-9, -9});
    expectNoChange();
    user().answer({{"editCount", 1}}).click({29, 35.2}).answer({{"editCount", 5}}).click({29, 35.2});

    for (const SizeNumber size : sizes()) {
        const Shape shape = piece->shape(size);
        // Asks by the old edge for the edges that now make it up, and measures the run between two
        // points around each. Every run must be a fifth of the whole in that size, not just in the
        // base size.
        for (const Id edge : shape.edgesOf(armhole)) {
            const auto part = shape.outline()->runAround(*shape.outline()->indexOfEdge(edge));
            EXPECT_NEAR(shape.chain(part).length(), shape.chain(armhole).length() / 5, 1e-8);
        }
    }
    expectSameOutlines(piece, gradedBodice());
    expectUndoRestoresDocument();
}

// Dragging the middle of the hem 3 down makes it 3 deep, and a little longer than the straight 40.
// The depth is the same in every size, and the corners stay exactly where they were.
TEST_F(CurveTool, BendsAnEdgeUnderThePointer)
{
    const auto piece = add(gradedRectangle());
    use("curve").press({20, 0}).move({20, -1}).move({20, -3});
    EXPECT_NEAR(readOut(InfoField::CurveDepth), 3, 1e-6);
    EXPECT_NEAR(readOut(InfoField::CurveLength), 40.592, 1e-3);
    user().release({20, -3});

    for (const SizeNumber size : sizes()) {
        EXPECT_NEAR(outline(piece, size).bounds().yMin, -3, 1e-9);
        EXPECT_EQ(outlinePoints(piece, size), outlinePoints(gradedRectangle(), size));
    }
    expectUndoRestoresDocument();
}

// Three gestures that must not become commands: a drag that begins away from any edge, a click
// without a drag, and a drag whose tool is stopped before the release. The message about the miss
// is gone by the end.
TEST_F(CurveTool, LeavesNothingOfAMissAClickOrAStoppedDrag)
{
    add(gradedBodice());
    use("curve").drag({50, 50}, {55, 55}).click({10, 0}).press({29, 35.2}).move({31, 39}).tool().stop();
    EXPECT_EQ(said.help.first(), "No line segment at the click");
    EXPECT_EQ(said.shownHelp, "");
    expectNoChange();
}

TEST_F(CurveTool, ItsReadOutsGoWithEscapeAndWithTheNextTool)
{
    add(gradedBodice());
    // Both ways of leaving come while the button is still down, so the release that follows
    // belongs to no drag and must not bend the edge. A read-out that shows nothing is NaN.
    const std::function<void()> leavings[] = {[&] { user().tap(Qt::Key_Escape); }, [&] { use("select"); }};
    for (const auto& leave : leavings) {
        use("curve").press({10, 0}).move({10, -1});
        ASSERT_GT(readOut(InfoField::CurveDepth), 0.5);
        leave();
        EXPECT_TRUE(std::isnan(readOut(InfoField::CurveDepth)));
        EXPECT_TRUE(std::isnan(readOut(InfoField::CurveLength)));
        user().release({10, -1});
    }
    // Counts the commands on the stack, so that even one undone again would be noticed.
    EXPECT_EQ(undoStack().count(), 0);
}

// The message stays after the click that missed. Once it goes with the next press on an edge, and
// once with a change of tool, even though the new tool's line is drawn elsewhere.
TEST_F(CurveTool, AMissIsForgottenByTheNextGestureAndByTheNextTool)
{
    add(gradedBodice());
    use("curve").click({50, 50});
    EXPECT_EQ(said.shownHelp, "No line segment at the click");
    user().press({15, 0}).move({15, -1}).move({15, -2}).release({15, -2});
    EXPECT_EQ(said.shownHelp, "");
    expectUndoRestoresDocument();

    use("curve").click({50, 50});
    use("line").drag({60, 60}, {70, 60});
    EXPECT_EQ(said.shownHelp, "");
}

TEST_F(Drafting, TypedMeasuresAreNotSnapped)
{
    const auto piece = add(gradedRectangle());
    // Half the distance at which a click is caught by a corner. A place pointed at so near to one
    // would jump onto it, but a typed one must stay where the numbers put it.
    const double shy = view().pickTolerance() / 2;
    const QString typed = QString::number(shy);
    use("point").answer({{"editOffsetX", typed}, {"editOffsetY", typed}}).click({0, 0}, Qt::Key_Alt);
    EXPECT_TRUE(pointAt(piece, {shy, shy}));
    use("point").answer({{"editOffsetX", typed}}).click({0, 60}, Qt::Key_Alt);
    EXPECT_TRUE(piece->base().vertex(pointAt(piece, {shy, 60})));
    // The line ends just short of the right side and must not be drawn out to it. The number is
    // typed with six digits, hence the wider tolerance below.
    use("line").answer({{"editLength", QString::number(40 - shy)}}).click({0, 30}, Qt::Key_Alt);
    EXPECT_NEAR(newestLine().length(), 40 - shy, 1e-4);
}

// The unit changes what is shown and typed, while the pattern stays in centimeters: 2 in typed
// make 2 * 2.54 = 5.08, and the hem of 40 is shown as 15.748 in.
TEST_F(Drafting, LengthsAreShownWithTheUsersUnit)
{
    OrvelLocale::setDefaultLengthUnit(LengthUnit::Inch);
    const auto piece = add(gradedRectangle());
    use("line")
        .answerWith([](QDialog& dialog) {
            for (const char* field : {"editLength", "editOpening", "editDistanceX", "editDistanceY"})
                EXPECT_EQ(shownText(dialog, QString(field) + "Unit"), "in") << field;
            // The helper throws when the dialog has no such label, which is how its absence is
            // tested.
            EXPECT_THROW(shownText(dialog, "editAngleUnit"), std::runtime_error) << "an angle has no length unit";
            fill(dialog, {{"editLength", "2"}});
            savePicture(dialog, "GetOffset");
        })
        .click({0, 30}, Qt::Key_Alt);
    EXPECT_NEAR(newestLine().length(), 5.08, 1e-9);

    use("spoint")
        .cancel([](QDialog& dialog) {
            EXPECT_EQ(shownText(dialog, "labelLength"), "15.748 in");
            savePicture(dialog, "AddPointToSegment");
        })
        .click({20, 0});
    user()
        .cancel([](QDialog& dialog) {
            // With Alt the dialog shows a table with a row for each size. Its four columns of
            // lengths name the unit in their headings, and the first three have none.
            const auto& table = child<QTableWidget>(dialog, "tableLengths");
            QStringList headings;
            for (int column = 0; column < table.columnCount(); ++column)
                headings << table.horizontalHeaderItem(column)->text();
            EXPECT_EQ(headings.join(", "),
                      "Size, Break, Special, Length (in), Distance (in), Difference (in), Step (in)");
            savePicture(dialog, "AddPointToSegmentGraded");
        })
        .click({20, 0}, Qt::Key_Alt);
}
