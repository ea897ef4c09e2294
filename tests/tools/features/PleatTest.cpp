/*
 * Checks pleats that are laid across a piece by clicks or made from its internal lines, and then
 * edited or removed through the viewer. Two clicks set the ends of the slash, a third picks the
 * part that moves aside, and the dialog supplies width A at the mouth and width B at the end. The
 * tests read the resulting jug back from the piece in the graded sizes and compare the outline
 * with that of an unpleated piece. A large part deals with marked folds, which a pleat must leave
 * on their edge in the sizes where they lie on it.
 */
#include "FoldTest.h"
#include "garmentry/commands/features/PleatFeature.h"
#include "garmentry/model/LinesOnEdges.h"
#include "mainstay/OrvelCursor.h"

#include <QFrame>
#include <QSettings>

#include <set>

namespace OrvelSystem::Testing {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class Pleat : public FoldTest
{
protected:
    /// From the top of the rectangle down; the right side moves.
    void clickAcrossRectangle() { user().click({10, 60}).click({10, 0}).click({30, 30}); }

    /// The pleat has these widths, folds true, and has added nothing to the plain piece but itself.
    void expectPleat(const PiecePointer& piece, const PiecePointer& plain, double widthA, double widthB) const
    {
        // The widths are not graded, so the same two numbers hold in all sizes.
        for (const SizeNumber size : sizes()) {
            const Shape shape = piece->shape(size);
            const auto pleat = piece->contents().featuresOf<PleatFeature>().at(0);
            const Jug jug = pleat->jug(shape);
            EXPECT_NEAR(jug.mouth.width(), widthA, 1e-9);
            EXPECT_NEAR(jug.end.width(), widthB, 1e-9);
            // The two sides are brought together when the pleat is folded, so they must be equally
            // long.
            EXPECT_NEAR(jug.firstSide().length(), jug.secondSide().length(), 1e-9);

            // Taking the pleat's own runs off the outline must leave exactly the length of the
            // plain piece; a remainder would mean that cloth was stretched or lost elsewhere.
            double edgeLength = outline(piece, size).length();
            for (std::size_t end = 0; end < pleat->runs.size(); ++end) {
                // Run 0 crosses the mouth. The other run is judged with the jug turned round, so
                // that its end takes the place of the mouth.
                expectEdgeRunsTrue(shape, pleat->runs[end], end == 0 ? jug : jug.fromTheEnd());
                edgeLength -= shape.chain(pleat->runs[end]).length();
            }
            EXPECT_NEAR(edgeLength, outline(plain, size).length(), 1e-6);
        }
    }
};

TEST_F(Pleat, WidensEverySizeAlikeAndCarriesItsMarks)
{
    const auto piece = add(gradedRectangle());
    use("pleat").answerWith([](QDialog& dialog) {
        fill(dialog, {{"editWidthA", "4"},
                      {"editWidthB", "4"},
                      {"editPunchDistA", "15"},
                      {"editPunchDistB", "6"},
                      {"editDistFromEdge", "0.5"},
                      {"editCutJug", "1"},
                      {"buttonPunch01", false},
                      {"buttonPunch04", true},
                      {"buttonPunch08", true},
                      {"buttonPunch11", true},
                      {"checkDirection", true}});
        // Read after the fields are filled, because the preview has to follow the choices made in
        // the dialog.
        EXPECT_TRUE(child<QFrame>(dialog, "framePreview").styleSheet().contains("/pleat_inv.png"));
    });
    clickAcrossRectangle();

    // A pleat of 4 makes the base width 44, and the other sizes gain the same 4.
    for (const SizeNumber size : sizes())
        EXPECT_LT(deviation(outline(piece, size), outline(gradedRectangle(44, 60), size)), 1e-9);
    // With A above, the top of the dialog's picture is the right of the piece.
    EXPECT_THAT(notches(piece), areAt({{10, 60}, {10, 0}, {12, 0}, {14, 0}}));
    // The pleat spans x from 10 to 14. The first hole is 15 below the top at y = 45 and 0.5 inside
    // the right side at 13.5; the second is 6 above the bottom, midway at 12.
    EXPECT_THAT(holes(piece), areAt({{13.5, 45}, {12, 6}}));
    // The cut keeps 1 away from both sides, at 11 and 13, and goes as deep as the punch distance
    // of 15.
    EXPECT_THAT(jugCut(piece).flattened(), areAt({{11, 60}, {11, 45}, {13, 45}, {13, 60}}));
    expectUndoRestoresDocument();
}

TEST_F(Pleat, FromACurveItTapersToAPointAndOpensAgainWhenInspected)
{
    const auto piece = add(gradedBodice());
    const Chain edge = outline(piece, baseSize);
    use("pleat").answer({{"editWidthA", "3"}, {"editWidthB", "0"}});
    // The click is moved to the nearest place on the neck curve, so it hits the edge exactly and
    // not just near it.
    user().click(edge.pointAt(edge.nearest({5, 54}))).click({8, 0}).click({20, 20});
    expectPleat(piece, gradedBodice(), 3, 0);
    user().picture("Pleat.Tapered");

    // The rounds open a tapered end, close it to a point and open it again, so the change is tried
    // in both directions.
    for (const auto& [widthA, widthB] : {std::pair(2.0, 6.0), std::pair(4.0, 0.0), std::pair(3.0, 5.0)}) {
        // Taken before the edit, since both the width shown in the dialog and the place to click
        // belong to the pleat as it stands now.
        const Jug before = jugs(piece, baseSize).at(0);
        use("pleat").answerWith([&](QDialog& dialog) {
            EXPECT_EQ(shownText(dialog, "editWidthB"), QString::number(before.end.width()));
            fill(dialog, {{"editWidthA", QString::number(widthA)},
                          {"editWidthB", QString::number(widthB)},
                          {"checkDirection", widthB > 0}});
        });
        // A place between the sides hits the pleat even when its end has closed to a point.
        inspect(before.rowAt(10).middle());
        expectPleat(piece, gradedBodice(), widthA, widthB);
        // The direction box is ticked just when width B is above 0, and it swaps which side of the
        // mouth counts as first.
        EXPECT_EQ(jugs(piece, baseSize).at(0).mouth.first.x > jugs(piece, baseSize).at(0).mouth.second.x, widthB > 0);
        EXPECT_TRUE(pointAt(piece, {0, 52})) << "the centre front stays";
        expectUndoRestoresDocument();
    }
}

TEST_F(Pleat, SpreadsTheLinesThatCrossItButKeepsAGrainLineAsItIs)
{
    // This line runs from edge to edge and is graded with the side, so the pleat has to part it.
    const auto hipLine = withInternalLine(withSewLine(gradedRectangle()), {{{0, 40}}, {{40, 40}, {1, 0}}});
    // The second line stops 5 short of both edges and is not graded.
    const auto piece = add(withInternalLine(hipLine, {{{5, 20}}, {{35, 20}}}));
    use("pleat").answer({{"editWidthA", "2"}, {"editWidthB", "8"}}).click({10, 60}).click({10, 0}).click({5, 30});

    for (const SizeNumber size : sizes()) {
        const Chain hip = internalLines(piece, size).at(0);
        // The hip line becomes its left part, the stretch across the pleat and its right part. The
        // outer two still add up to the old width.
        ASSERT_THAT(hip.edges, SizeIs(3));
        EXPECT_NEAR(hip.edges[0].length() + hip.edges[2].length(), 40 + stepOf(size), 1e-9);
        // The left part of the piece is the one that moves, so the start of the line must have
        // travelled with its edge.
        EXPECT_NEAR(outline(piece, size).distanceFrom(hip.start()), 0, 1e-9);
        EXPECT_THAT(internalLines(piece, size).at(1).flattened(), areAt({{5, 20}, {35, 20}}));
        const Shape shape = piece->shape(size);
        // The sew line is spread with the cloth and keeps its distance of 1 from the new outline.
        for (const Vertex& vertex : shape.pathsOf(Path::Role::SewLine).at(0)->vertices)
            EXPECT_NEAR(outline(piece, size).distanceFrom(vertex.position), 1, 1e-6);
    }
}

TEST_F(Pleat, AltClickSlashesALineOrTakesUpTheLinesThatRemovingLeaves)
{
    // Both ends shift by half a unit per step, which lets the test see whether the pleat follows
    // the grading of the line.
    const auto piece = add(withInternalLine(gradedRectangle(), {{{30, 60}, {0.5, 2}}, {{30, 0}, {0.5, 0}}}));
    // While Alt is held, neither bare cloth nor a place on the outline starts a slash; the tool
    // wants an internal line.
    use("pleat").hold(Qt::Key_Alt).click({10, 30}).click({10, 0});
    expectNoChange();
    user().answer({{"editWidthA", "3"}, {"editWidthB", "5"}}).click({30, 30}).letGo(Qt::Key_Alt);
    // The slashed line is used up by the pleat.
    EXPECT_THAT(internalLines(piece, baseSize), IsEmpty());
    expectPleat(piece, gradedRectangle(), 3, 5);
    // At step 2 the end of the pleat is found at x = 31, as the line's end would be.
    for (const SizeNumber size : sizes())
        EXPECT_THAT(jugs(piece, size).at(0).end.first, isAt({30 + 0.5 * stepOf(size), 0}, 1e-6));

    user().answer({{"checkRemove", true}});
    inspect({30, 30});
    EXPECT_THAT(piece->contents().features, IsEmpty());
    // Removing the pleat leaves two internal lines in the piece, and the next Alt-click takes them
    // up again.
    EXPECT_THAT(internalLines(piece, baseSize), SizeIs(2));

    user().answerWith([](QDialog& dialog) {
        // The dialog must open with the widths that the removed pleat had.
        EXPECT_EQ(shownText(dialog, "editWidthA"), "3");
        EXPECT_EQ(shownText(dialog, "editWidthB"), "5");
    });
    user().click({31, 30}, Qt::Key_Alt);
    expectPleat(piece, gradedRectangle(), 3, 5);
    // Three steps are undone: slashing the line, removing the pleat and taking up the two lines.
    expectUndoRestoresDocument(3);
}

TEST_F(Pleat, ASlashAlongAnEdgeOrThroughADartIsPassedOver)
{
    add(gradedRectangle());
    use("dart").answer().click({20, 0}).click({24, 0}).click({22, 20});
    // The slash starts at (0, 10). An end on the same edge is passed over, and so is (40, 10),
    // because the way there leads through the dart.
    use("pleat").click({20, 30}).click({0, 10}).click({0, 30}).click({40, 10}).click({20, 30});
    // The cross cursor shows that the tool still waits for the far end of the slash.
    EXPECT_EQ(user().cursor().pixmap().toImage(), OrvelCursor::cross().pixmap().toImage());

    // At y = 50 the slash clears the dart's tip at y = 20, so the dialog opens. A width of 0 is
    // refused, and then the dialog is cancelled.
    user().click({40, 50}).click({20, 30}).cancel([](QDialog& dialog) {
        fill(dialog, {{"checkSetDefault", true}, {"editWidthA", "0"}});
        EXPECT_FALSE(pressOk(dialog));
    });
    user().click({10, 50});
    // Ticking the default box must store nothing unless the dialog is accepted.
    EXPECT_FALSE(QSettings().contains("default_pleat"));
    expectNoChange();
}

TEST_F(Pleat, OfTwoWidthsIsRefusedWhereItWouldBendAMarkedFold)
{
    // The centre front is cut on the fold.
    PieceContents contents = gradedRectangle()->contents();
    contents.base.paths.push_back({Path::Role::Mirror, false, {{{0, 0}}, {{0, 60}}}});
    // One offset per size, in steps of 2, lets the fold's top end rise with the rectangle's
    // corner; otherwise the fold would leave the edge before any pleat is made.
    contents.setOffsets(contents.base.paths.back().vertices.back().id, {{0, -4}, {0, -2}, {0, 0}, {0, 2}, {0, 4}});
    const PiecePointer piece = add(std::make_shared<Piece>(contents));
    // Samples 21 places along the fold in each size and returns the largest distance to the
    // outline, so a bend between the ends is noticed as well.
    const auto foldStraying = [&] {
        double furthest = 0.0;
        for (const SizeNumber size : sizes()) {
            const Shape shape = piece->shape(size);
            const Chain fold = shape.pathsOf(Path::Role::Mirror).at(0)->chain();
            for (int i = 0; i <= 20; ++i)
                furthest = std::max(furthest, outline(piece, size).distanceFrom(fold.pointAt(fold.length() * i / 20)));
        }
        return furthest;
    };

    // The pleat runs square to the fold. With 3 at the fold and 5 at the far side the upper part
    // would have to turn, whereas equal widths just shift it.
    use("pleat").answer({{"editWidthA", "3"}, {"editWidthB", "5"}}).click({0, 30}).click({40, 30}).click({20, 50});
    EXPECT_EQ(said.shownHelp, "No pleat: it would pull the fold line off its edge; give sides A and B the same width");
    expectNoChange();

    use("pleat").answer({{"editWidthA", "4"}, {"editWidthB", "4"}}).click({0, 30}).click({40, 30}).click({20, 50});
    EXPECT_EQ(said.shownHelp, "");
    expectPleat(piece, gradedRectangle(), 4, 4);
    EXPECT_LT(foldStraying(), 1e-9);
    expectUndoRestoresDocument();
    // Nor can its viewer give it two widths.
    use("pleat").answer({{"editWidthB", "5"}});
    // The refused edit reports no change, and the pleat from before stays in place.
    EXPECT_FALSE(inspect(jugs(piece, baseSize).at(0).rowAt(10).middle()));
    EXPECT_EQ(said.shownHelp, "No pleat: it would pull the fold line off its edge; give sides A and B the same width");
    EXPECT_LT(foldStraying(), 1e-9);
}

TEST_F(Pleat, OfTwoWidthsIsRefusedWhereItWouldBendAFoldThatLiesOnItsEdgeInSomeSizesOnly)
{
    // As a merged import leaves it: the fold is not graded, so it lies on the centre front only in the sizes whose
    // centre front stays where the base's is.
    const auto foldOnEdgeIn = [&](const std::set<QString>& onEdge) {
        PieceContents contents = gradedRectangle()->contents();
        const std::vector<Vertex>& corners = contents.base.outline()->vertices;
        // Corners 0 and 3 are the two ends of the centre front. Moving both out by 1 in the sizes
        // that are not listed takes the whole edge off the ungraded fold.
        for (const Id corner : {corners[0].id, corners[3].id}) {
            std::vector<Point2D> offsets = contents.offsetsOf(corner);
            for (std::size_t size = 0; size < offsets.size(); ++size) {
                if (!onEdge.contains(contents.nest.sizeList()[static_cast<qsizetype>(size)].name))
                    offsets[size] += Point2D(-1, 0);
            }
            contents.setOffsets(corner, offsets);
        }
        // The fold ends at y = 50, short of the corner at 60, so its upper end has no vertex of
        // the outline to hold on to.
        contents.base.paths.push_back({Path::Role::Mirror, false, {{{0, 0}}, {{0, 50}}}});
        return std::make_shared<Piece>(contents);
    };
    const auto strayingIn = [&](const PiecePointer& piece, SizeNumber size) {
        const Shape shape = piece->shape(size);
        return strayingFromOutline(shape, shape.pathsOf(Path::Role::Mirror).at(0)->id);
    };

    // Each case pairs the sizes whose fold lies on the edge with the one the message must name,
    // the first of them in size order: for S, M and XL that is S. M is in each set, being the
    // base.
    const std::pair<std::set<QString>, QString> cases[] = {
        {{"M"}, "M"}, {{"M", "L", "XL"}, "M"}, {{"XS", "M"}, "XS"}, {{"S", "M", "XL"}, "S"}};
    for (const auto& [onEdge, first] : cases) {
        SCOPED_TRACE(first.toStdString() + " of " + std::to_string(onEdge.size()));
        // A piece from the case before would lie in the same place and take the clicks.
        emptyDocument();
        const PiecePointer piece = add(foldOnEdgeIn(onEdge));
        // Confirms the setup before the tool runs: the fold lies on its edge in the listed sizes
        // and in no others.
        for (const SizeNumber size : sizes())
            ASSERT_EQ(strayingIn(piece, size) <= kOnEdge,
                      onEdge.contains(document()->gradingNest().getSize(size).name));

        use("pleat").answer({{"editWidthA", "3"}, {"editWidthB", "5"}}).click({0, 30}).click({40, 30}).click({20, 45});
        EXPECT_EQ(said.shownHelp, "No pleat: it would pull the fold line off its edge in size " + first +
                                      "; give sides A and B the same width");
        expectNoChange();

        // The corner is remembered by its id, since a pleat may add vertices and shift positions
        // in the outline.
        const Id topCorner = piece->base().outline()->vertices.back().id;
        const auto fromTopCorner = [&](SizeNumber size) {
            const Shape shape = piece->shape(size);
            const Point2D foldEnd = shape.pathsOf(Path::Role::Mirror).at(0)->vertices.back().position;
            return foldEnd.distance(*shape.position(topCorner));
        };
        // Measured before the pleat. In the base size the distance is 10; if the corner rose by 4
        // and the fold's end stayed behind, it would become 14.
        std::vector<double> before;
        std::ranges::transform(sizes(), std::back_inserter(before), fromTopCorner);
        use("pleat").answer({{"editWidthA", "4"}, {"editWidthB", "4"}}).click({0, 30}).click({40, 30}).click({20, 45});
        EXPECT_EQ(said.shownHelp, "");
        for (qsizetype i = 0; i < sizes().size(); ++i) {
            const SizeNumber size = sizes()[i];
            // Sizes whose fold was off the edge from the start make no demand on the pleat.
            if (onEdge.contains(document()->gradingNest().getSize(size).name)) {
                EXPECT_LT(strayingIn(piece, size), kOnEdge) << size.value;
                EXPECT_NEAR(fromTopCorner(size), before[static_cast<std::size_t>(i)], 1e-9)
                    << "it moves with the cloth";
            }
        }
        expectUndoRestoresDocument();
    }
}

TEST_F(Pleat, OfOneWidthIsRefusedWhereItLiesAskewToAFoldInSomeSize)
{
    // The side opposite the fold grows taller than the fold's side, so the pleat's sides tilt in the other sizes.
    PieceContents contents =
        gradedPolygon({{{0, 0}}, {{40, 0}, {1, 0}}, {{40, 60}, {1, 4}}, {{0, 60}, {0, 2}}})->contents();
    // In XS the fold's side is 56 tall and the opposite side 52, while both are 60 in the base.
    // The base alone would therefore give no reason to refuse equal widths.
    contents.base.paths.push_back({Path::Role::Mirror, false, {{{0, 0}}, {{0, 60}}}});
    contents.setOffsets(contents.base.paths.back().vertices.back().id, {{0, -4}, {0, -2}, {0, 0}, {0, 2}, {0, 4}});
    add(std::make_shared<Piece>(contents));
    use("pleat").answer({{"editWidthA", "4"}, {"editWidthB", "4"}}).click({0, 30}).click({40, 30}).click({20, 45});
    EXPECT_EQ(said.shownHelp, "No pleat: it would pull the fold line off its edge in size XS");
    expectNoChange();
}

TEST_F(Pleat, IsReflectedWithItsPieceButNeverLostToAFoldThatItCrosses)
{
    const PiecePointer piece = add(gradedRectangle(40, 60));
    use("pleat").click({20, 0}).click({20, 60}).answer({{"editWidthB", "4"}}).click({30, 30});
    use("miror").click({10, 0});
    // The bottom edge is crossed by the pleat, so it must not become a fold; had it opened out,
    // the piece would reach below y = 0.
    EXPECT_EQ(piece->base().bounds().yMin, 0);

    user().click({0, 30});
    ASSERT_EQ(jugs(piece, baseSize).size(), 2U);
    // The reflected pleat has its own four notches, with x at -20 and -24.
    EXPECT_THAT(notches(piece),
                areAt({{20, 0}, {24, 0}, {20, 60}, {24, 60}, {-20, 0}, {-24, 0}, {-20, 60}, {-24, 60}}));
}

} // namespace
} // namespace OrvelSystem::Testing
