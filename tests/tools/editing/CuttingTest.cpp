/*
 * Cuts pieces apart, joins them, swings them open along a line and links loose lines, each time
 * comparing the result with the untouched original in several sizes. A Subject keeps that
 * original, so points can be found again after an edit. Picks made with user() continue the tool
 * that use() chose, which lets a test show that wrong clicks change nothing before the right one
 * completes the action. Area and length sums show that no cloth is lost or doubled.
 */
#include "EditingTest.h"

#include "garmentry/commands/features/SeamAllowance.h"
#include "garmentry/scene/PatternScene.h"

#include <QUndoStack>

namespace OrvelSystem::Testing {
namespace {

using Split = EditingTest;
using Join = EditingTest;
using SlashAndSpread = EditingTest;
using Attach = EditingTest;

// The piece has a grading nest but no outline, so its line belongs to no cloth and its ends are
// free to be attached.
std::shared_ptr<Piece> looseLine(const std::vector<GradedPoint>& points)
{
    PieceContents nothing;
    nothing.nest = GradingNest::standard();
    return withInternalLine(std::make_shared<Piece>(nothing), points);
}

// Works on a copy and hands it to the document as new contents, so the piece held by the test
// stays the same object and its points keep their ids for later lookups.
void moveBy(Document& document, const std::shared_ptr<Piece>& piece, const Transform2D& transform)
{
    auto moved = std::make_shared<PieceContents>(piece->contents());
    moved->transform(transform);
    document.setContents(piece, moved);
}

TEST_F(Split, AndJoiningTheHalvesAgainGivesTheFirstPieceInEverySize)
{
    // The yoke line has a corner, overshoots the armhole's curve and is not graded; the grain line crosses it.
    const Subject front = subject(
        withInternalLine(withInternalLine(gradedBodice(), {{{0, 40}}, {{12, 36}}, {{26, 43}}}), {{{5, 5}}, {{5, 48}}}));
    use("split").click({6, 38});
    expectUndoRestoresDocument();
    ASSERT_EQ(document()->pieces().size(), 2);
    // The cut-off half is appended, while the clicked piece stays in place as the other half.
    const auto yoke = document()->pieces().last();
    for (const SizeNumber size : sizes()) {
        EXPECT_NEAR(outline(front.piece, size).area() + outline(yoke, size).area(),
                    outline(front.original, size).area(), 1e-6);
        // The grain line runs from y = 5 to 48, so its two parts must add up to 43. Being at index
        // 0 also shows that the yoke line has been used up by the cut.
        EXPECT_NEAR(internalLines(front.piece, size).at(0).length() + internalLines(yoke, size).at(0).length(), 43,
                    1e-6);
    }
    EXPECT_EQ(front.piece->base().marks.size(), 1U);
    EXPECT_EQ(yoke->base().marks.size(), 0U);

    // The yoke is turned as well as moved, so the join has to line up the edges itself and cannot
    // rely on where the halves lie.
    const Transform2D away = Transform2D::rotation(90).then(Transform2D::translation({100, 0}));
    moveBy(*document(), yoke, away);
    use("join").picture("halves").click({3, 39}).click(away.map({3, 39}));
    expectUndoRestoresDocument();
    ASSERT_EQ(document()->pieces().size(), 1);
    for (const SizeNumber size : sizes()) {
        EXPECT_NEAR(outline(front.piece, size).area(), outline(front.original, size).area(), 1e-6);
        // Equal areas can belong to different shapes, so the outline is compared too.
        EXPECT_LT(deviation(outline(front.piece, size), outline(front.original, size)), 1e-6);
    }
    EXPECT_TRUE(front.piece->base().vertex(pointAt(front.piece, kUnderarm))->notch);
}

TEST_F(Split, AndJoinKeepTheAllowancesOfTheOuterEdges)
{
    PieceContents contents = withInternalLine(gradedRectangle(30, 20), {{{10, 0}}, {{10, 20}}})->contents();
    addAllowance(contents, contents.base.outline()->run(), {.width1 = 1, .width2 = 1});
    // The second allowance replaces the first on the hem, widening from 2 at x = 0 to 5 at x = 30.
    addAllowance(contents, contents.base.outline()->run(0, 1), {.width1 = 2, .width2 = 5});
    const auto panel = add(std::make_shared<Piece>(contents));
    // Takes the width in the middle of each edge, with 0 for an edge that has no allowance, such
    // as a fresh cut.
    const auto widthsAlong = [&](const std::shared_ptr<Piece>& piece) {
        std::vector<double> widths;
        for (const Vertex& vertex : piece->base().outline()->vertices) {
            const auto allowance = allowanceOn(piece->contents(), vertex.edge);
            widths.push_back(allowance ? allowance->widthAt(0.5) : 0);
        }
        return widths;
    };

    use("split").click({10, 5});
    const auto strip = document()->pieces().last();
    // The cut at x = 10 meets the taper at 3. The panel's hem runs from 3 to 5, with 4 in the
    // middle, and the strip's from 2 to 3, with 2.5.
    EXPECT_THAT(widthsAlong(panel), testing::UnorderedElementsAre(4, 1, 1, 0));
    EXPECT_THAT(widthsAlong(strip), testing::UnorderedElementsAre(2.5, 1, 1, 0));

    moveBy(*document(), strip, Transform2D::translation({-20, 0}));
    use("join").click({10, 5}).click({-10, 5});
    // The seam and its zero are gone. Hem and top stay divided where the cut met them, which makes
    // six edges.
    EXPECT_THAT(widthsAlong(panel), testing::UnorderedElementsAre(2.5, 4, 1, 1, 1, 1));
}

TEST_F(Split, RunsFromCornerToCornerButNeverAlongALineThatEndsInTheCloth)
{
    const Subject panel = subject(withInternalLine(
        withInternalLine(gradedRectangle(30, 20), {{{0, 0}}, {{30, 20}, {1, 2}}}), {{{20, 0}}, {{20, 5}}}));
    // These clicks hit the line that ends in the cloth, the hem, bare cloth and blank space; none
    // of them may cut.
    use("split").click({20, 3}).click({10, 0}).click({5, 15}).click({50, 50});
    expectNoChange();

    user().click({15, 10});
    for (const auto& half : document()->pieces()) {
        for (const SizeNumber size : sizes()) {
            // Three points a half show that the cut uses the existing corners and does not double
            // them.
            EXPECT_EQ(outlinePoints(half, size).size(), 3U);
            EXPECT_NEAR(outline(half, size).area(), outline(panel.original, size).area() / 2, 1e-9);
        }
    }
}

TEST_F(Join, FindsASeamThatMeetsTheOutlineAtAShallowAngle)
{
    const Subject panel = subject(withInternalLine(gradedRectangle(40, 20), {{{0, 4}}, {{20, 0}}}));
    use("split").click({5, 3});
    moveBy(*document(), document()->pieces().last(), Transform2D::translation({0, -10}));
    // At x = 15 the seam lies at y = 4 - 3 = 1, and at -9 on the moved half. It leaves the hem at
    // only about 11 degrees, so the two edges run close together.
    use("join").click({15, 1}).click({15, -9});
    for (const SizeNumber size : sizes())
        EXPECT_LT(deviation(outline(panel.piece, size), outline(panel.original, size)), 1e-6);
}

TEST_F(Join, MatchesUnequalEdgesAtTheClickedEndWhicheverWayTheOutlinesRun)
{
    const Subject tall = subject(gradedRectangle(10, 20));
    const Subject clockwise = subject(gradedPolygon({{{30, 0}}, {{30, 5}}, {{45, 5}, {1, 0}}, {{45, 0}, {1, 0}}}));
    // The first pick has to survive a click on another edge of the same piece and one on blank
    // space, since the click below completes it.
    use("join").click({10, 18}, Qt::Key_Shift).click({5, 0}).click({70, 70});
    expectNoChange();

    user().click({40, 0});
    ASSERT_EQ(document()->pieces().size(), 1);
    for (const SizeNumber size : sizes()) {
        const Point2D top = tall.was({10, 20}, size);
        EXPECT_NEAR(outline(tall.piece, size).area(),
                    outline(tall.original, size).area() + outline(clockwise.original, size).area(), 1e-9);
        // The click at (40, 0) is nearer to (45, 0), so that corner meets the top of the tall
        // edge. The polygon is 5 deep, which puts its next corner 5 to the right of it.
        EXPECT_THAT(outlinePoints(tall.piece, size), testing::Contains(isAt(top.translated(5, 0))));
        EXPECT_NEAR(internalLines(tall.piece, size).at(0).length(), top.y, 1e-9) << "Shift keeps the seam";
    }
    expectUndoRestoresDocument();
}

TEST_F(Join, AsIrregularScaleStartsAfreshAtAPressInAnotherDocument)
{
    const auto addPanels = [](Document& document) {
        document.addPiece(gradedRectangle(10, 20));
        document.addPiece(gradedRectangle(10, 20, {30, 0}));
    };
    addPanels(*document());
    const struct {
        const char* tool;
        Point2D first;
        Point2D second;
        std::optional<Fields> answer;
        qsizetype piecesLeft;
    } cases[] = {{"join", {10, 10}, {30, 10}, {}, 1},
                 {"iscale", {30, 0}, {40, 0}, Fields{{"tableOffset[0,2]", "-2"}}, 2}};
    for (const auto& [tool, first, second, answer, piecesLeft] : cases) {
        SCOPED_TRACE(tool);
        ViewDriver elsewhere(std::make_shared<PatternScene>());
        const std::shared_ptr<Document> other = elsewhere.view().document();
        addPanels(*other);
        use(tool).click(first);
        // Both views share one tool object, lent with an empty deleter so that the first driver
        // keeps ownership. The tool still holds a pick from the other document, which this press
        // must replace.
        elsewhere.choose({&user().tool(), [](AbstractTool*) {}}).click(first);
        if (answer)
            elsewhere.answer(*answer);
        elsewhere.click(second);
        expectNoChange();
        EXPECT_EQ(other->undoStack()->count(), 1) << "the first pick in that document counts";
        // A join merges the two panels into one, while a scaling keeps both.
        EXPECT_EQ(other->pieces().size(), piecesLeft);
    }
}

TEST_F(SlashAndSpread, SwingsTheSmallerSideUntilTheGapIsTheMeasure)
{
    const Subject front = subject(withInternalLine(gradedBodice(), {{{0, 10}}, {{30, 10}}}));
    // Neither the hem nor a dialog accepted as it opens may change the piece.
    use("sangle").click({15, 0}, Qt::Key_Alt).answer().click({5, 10}, Qt::Key_Alt);
    expectNoChange();

    for (const double measure : {-3.0, 4.0}) {
        // The second pass takes back the spread of -3, so both measures start from the same piece.
        undoStack().undo();
        use("sangle").answer({{"editMesure", QString::number(measure)}}).click({5, 10}, Qt::Key_Alt);
        for (const SizeNumber size : sizes()) {
            const double width = 30 + stepOf(size);
            // The gap is the chord at the far end: measure = 2 * width * sin(angle / 2). A gap of
            // 4 at a width of 30 needs about 7.6 degrees, turned clockwise so that the lower part
            // swings away; a negative measure turns it the other way.
            const Transform2D swing = Transform2D::rotation(-toDegrees(2 * std::asin(measure / 2 / width)), {0, 10});
            EXPECT_THAT(front.now({30, 0}, size), isAt(swing.map({width, 0}), 1e-6));
            EXPECT_THAT(front.now(kUnderarm, size), isAt(front.was(kUnderarm, size)));
            // The area changes by roughly a triangle of the gap and the width: 4 * 30 / 2 = 60 in
            // the base size.
            EXPECT_NEAR(outline(front.piece, size).area() - outline(front.original, size).area(), measure * width / 2,
                        2);
        }
        expectUndoRestoresDocument();
    }
}

TEST_F(Attach, JoinsLooseLinesIntoOnePathAndClosesIt)
{
    // Both lines start at (10, 0), so one of them has to be turned round to make a single path.
    add(looseLine({{{10, 0}, {1, 0}}, {{0, 0}}}));
    add(looseLine({{{10, 0}, {1, 0}}, {{10, 10}, {1, 1}}}));
    // A free end with no partner, the middle of a line and blank space give nothing to attach.
    use("attach").click({0, 0}).click({5, 0}).click({30, 30});
    expectNoChange();

    user().click({10, 0});
    ASSERT_EQ(document()->pieces().size(), 1);
    expectUndoRestoresDocument();
    for (const SizeNumber size : sizes())
        EXPECT_NEAR(internalLines(document()->pieces().first(), size).at(0).length(), 20 + 2 * stepOf(size), 1e-9);

    add(looseLine({{{0, 0}}, {{10, 10}, {1, 1}}}));
    // The new line meets the path at both ends, so one click closes it into an outline.
    user().click({0, 0});
    ASSERT_EQ(document()->pieces().size(), 1);
    // Size 4 is two steps above the base, so both legs are 12 long and the area is 12 * 12 / 2 =
    // 72.
    EXPECT_NEAR(outline(document()->pieces().first(), SizeNumber(4)).area(), 72, 1e-9);
}

TEST_F(Attach, MakesOneSegmentOfTwoOnAnOutline)
{
    const Subject front = subject(gradedBodice());
    use("attach").click(kUnderarm);
    // The identity transform means that merging the segments moves no point in any size.
    expectTransformed(front, {});
    expectUndoRestoresDocument();

    const double sideAndArmhole = front.stretchWas({30, 0}, kShoulderTip, kBase).length();
    // The length dialog shows what counts as one segment: after the merge, a click on the side
    // must report side and armhole together. Cancelling leaves the piece as it is.
    use("slength").cancel([&](QDialog& dialog) {
        const QString shown = shownText(dialog, "labelActualLength");
        ASSERT_TRUE(shown.endsWith(" cm")) << shown.toStdString();
        EXPECT_NEAR(shown.chopped(3).toDouble(), sideAndArmhole, 1e-3);
    });
    user().click({30, 10});
}

} // namespace
} // namespace OrvelSystem::Testing
