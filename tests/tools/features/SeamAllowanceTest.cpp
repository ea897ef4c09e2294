/*
 * Checks the seam tool, which surrounds a piece, or chosen sides of it, with an allowance and so
 * produces its cut line. Clicks inside a piece or on a side open the dialog that takes the widths,
 * and the viewer later edits what was given. The tests measure the cut line against the sewn
 * outline in the graded sizes, with shapes chosen to make a simple offset cross itself. One test
 * calls outerBoundary directly with a polygon that is already tangled.
 */
#include "garmentry/commands/features/SeamAllowance.h"
#include "FinishingTest.h"
#include "garmentry/geometry/Loops.h"

#include <algorithm>

namespace OrvelSystem::Testing {
namespace {

using testing::ElementsAre;

class SeamTool : public FinishingTest
{
protected:
    /// Nowhere nearer than the width, and no further except round a corner.
    static void expectEvenAllowance(const PiecePointer& piece, SizeNumber size, double width)
    {
        const Chain sewn = outline(piece, size);
        const Chain cut = cutLine(piece, size).chain;
        EXPECT_FALSE(crossesItself(cut));
        for (const Bezier& edge : cut.edges) {
            // The start and the middle of each edge are sampled, so an arc that bulges or sags
            // between its ends is caught too.
            for (const Point2D point : {edge.start, edge.pointAt(0.5)}) {
                const Chain::Place foot = sewn.nearest(point);
                // A foot at parameter 0 or 1 is the end of an edge. There the cut line may stand
                // further off, as the tip of a mitre does.
                const bool atCorner = foot.t == 0.0 || foot.t == 1.0;
                ASSERT_FALSE(sewn.contains(point)) << point;
                // The tolerance of 0.01 leaves room for curves that are offset by approximation.
                ASSERT_GE(sewn.distanceFrom(point), width - 0.01) << point;
                ASSERT_TRUE(atCorner || sewn.distanceFrom(point) <= width + 0.01) << point;
            }
        }
    }
};

TEST_F(SeamTool, SurroundsACurvedPieceInEverySizeAndCanBeWidenedLater)
{
    const auto piece = add(gradedBodice());
    // A click on the cloth itself, away from the sides, gives the allowance to the whole outline.
    use("seam").answer().click({15, 15});
    for (const SizeNumber size : sizes())
        expectEvenAllowance(piece, size, 1.0);
    expectUndoRestoresDocument();

    // The allowance is now edited through the viewer with the piece selected, so the new width
    // replaces the first one and is not added to it.
    use("seam").answer({{"editValue1", "1.5"}});
    selectPiece(piece);
    EXPECT_TRUE(ObjectInfo::ofSelection(document()).show(&view()));
    for (const SizeNumber size : sizes())
        expectEvenAllowance(piece, size, 1.5);
    expectUndoRestoresDocument();
}

TEST_F(SeamTool, BridgesSlitsAndHollowsWhicheverWayTheOutlineRuns)
{
    // A slit narrower than two allowances, a square step, a needle point, and a hollow tighter than the allowance.
    PieceContents contents = gradedPolygon({{{0, 0}},
                                            {{10, 0}},
                                            {{10.5, 9}},
                                            {{11, 0}},
                                            {{20, 0}},
                                            {{20, 5}},
                                            {{25, 5}, {1, 0}},
                                            {{45, 8}},
                                            {{25, 11}},
                                            {{25, 20}, {1, 1}},
                                            {{15, 20}, {0, 1}},
                                            {{11, 20}, {0, 1}},
                                            {{0, 20}, {0, 1}}})
                                 ->contents();
    // The control bends the edge that leaves vertex 10 towards (11, 20). It dips to y = 15 over a
    // width of 4, too tight for an allowance of 1.5 to follow.
    contents.base.outline()->vertices[10].control = Point2D(13, 10);
    for (const double x : {0.0, 60.0}) {
        const auto piece = add(std::make_shared<Piece>(contents));
        giveAllowance({x + 4, 10}, 1.5);
        for (const SizeNumber size : sizes())
            expectEvenAllowance(piece, size, 1.5);
        // A full mitre at the needle point would reach about 10 beyond x = 45, since the two sides
        // meet at a very small angle.
        EXPECT_LT(cutLine(piece).chain.bounds().xMax, x + 45 + 6.1) << "the needle's mitre is cut off";
        // The second round runs the outline the other way and sets it 60 to the right of the first
        // piece. The shape is otherwise the same, so the outcome must not depend on the direction.
        contents.base.outline()->reverse();
        contents.transform(Transform2D::translation({60, 0}));
    }
}

TEST_F(SeamTool, KeepsItsWidthRoundAHairpinAndLeavesClothBeyondACusp)
{
    PieceContents hairpin = gradedPolygon({{{0, 0}}, {{2, 0}}, {{2, 5}}, {{0, 5}}})->contents();
    // The edge rises from y = 5 to a tip at y = 25 and comes back, only 2 wide at its foot. The
    // allowance of 3 is thus wider than the cloth it goes round.
    hairpin.base.outline()->vertices[2].control = Point2D(1, 45);
    const auto pin = add(std::make_shared<Piece>(hairpin));
    giveAllowance({1, 2}, 3);
    expectEvenAllowance(pin, sizes()[2], 3);

    // Both edges leave the point at (40, 0) in the same direction.
    PieceContents cusp = gradedPolygon({{{20, 0}}, {{40, 0}}, {{20, 20}}})->contents();
    cusp.base.outline()->vertices[1].control = Point2D(20, 0);
    const auto horn = add(std::make_shared<Piece>(cusp));
    giveAllowance({22, 2}, 1);
    // The direction turns right back at the cusp, yet the cut line must go round the point at the
    // full width.
    EXPECT_NEAR(cutLine(horn).chain.distanceFrom({40, 0}), 1, 0.01);
}

TEST(OuterBoundary, LeavesOutATwistedEarAndASpikeEvenWhereTheyLieOutermost)
{
    // The first two edges cross at (0, 0) and leave a small triangle that runs against the rest of
    // the polygon. The spike goes out to (15, 5) and returns on itself. The lowest, leftmost and
    // rightmost points all belong to these two, so no extreme point is a sound place to start.
    const std::vector<Point2D> polygon{{0, 10}, {0, -1}, {-1, 0}, {10, 0}, {10, 5}, {15, 5}, {10, 5}, {10, 10}};
    std::vector<Point2D> points;
    std::ranges::transform(outerBoundary(polygon), std::back_inserter(points), &BoundaryPoint::position);
    // The crossing at (0, 0) appears as a point of its own although the polygon has no such
    // vertex.
    EXPECT_THAT(points, ElementsAre(isAt({0, 0}), isAt({10, 0}), isAt({10, 5}), isAt({10, 10}), isAt({0, 10})));
}

TEST_F(SeamTool, TapersFromTheNearerEndAndNotchesItsWidths)
{
    const auto piece = add(gradedRectangle(40, 60));
    giveAllowance({20, 30}, 1);
    use("seam")
        .answerWith([&](QDialog& dialog) {
            // The click at x = 35 is nearer the right end, so that end becomes number 1 and takes
            // the first value. The numbers stand 0.3 in from the ends.
            EXPECT_THAT(user().numberedPoints(), ElementsAre(isAt({39.7, 0}), isAt({0.3, 0})));
            fill(dialog, {{"checkVariable", true}, {"editValue1", "4"}, {"editValue2", "2"}, {"checkNotch1", true}});
        })
        .click({35, 0});

    // One feature per side of the rectangle.
    EXPECT_EQ(piece->contents().features.size(), 4U) << "the hem's first allowance is replaced";
    for (const SizeNumber size : sizes()) {
        const double width = 40 + stepOf(size);
        const double top = 61 + 2 * stepOf(size);
        const CutLine cut = cutLine(piece, size);
        // The hem's cut line falls from 2 to 4 over the width and runs on for 1 past either end,
        // where it meets the side allowances. At a width of 40 it goes from -1.95 to -4.05.
        EXPECT_LT(deviation(cut.chain,
                            polygon({{-1, -2 + 2 / width}, {width + 1, -4 - 2 / width}, {width + 1, top}, {-1, top}})),
                  1e-6);
        ASSERT_EQ(cut.notches.size(), 1U);
        // The notch sits where the hem's sewn line, carried on to the right, meets the cut line of
        // the side.
        EXPECT_THAT(cut.notches[0].position, isAt({width + 1, 0}));
        EXPECT_THAT(cut.notches[0].direction, isAt({-1, 0}));
    }
    expectUndoRestoresDocument();
}

TEST_F(SeamTool, CarriesNotchesToTheCutLineSquareOrInTheirOwnDirection)
{
    PieceContents contents = gradedPolygon({{{0, 0}}, {{10, 0}}, {{20, 0}}, {{10, 20}}})->contents();
    contents.base.outline()->vertices[1].notch = Notch{45.0};
    const auto piece = add(std::make_shared<Piece>(contents));

    giveAllowance({10, 5}, 2);
    ASSERT_EQ(piece->decorations().notches.size(), 1U);
    // By default the notch is carried square to the side, whatever its own angle.
    EXPECT_THAT(piece->decorations().notches[0].position, isAt({10, -2}));

    user().answer({{"checkNotchFollow", true}});
    inspect({{5, -2}});
    // Going back along its own 45 degrees, the notch moves 2 to the left on its way down by 2.
    EXPECT_THAT(piece->decorations().notches[0].position, isAt({8, -2}));
    EXPECT_THAT(piece->decorations().notches[0].direction, isAt(Point2D(1, 1).normalized()));
}

TEST_F(SeamTool, TakesTheSelectedSidesAndFollowsLaterEdits)
{
    const auto piece = add(gradedRectangle(40, 60));
    // With two sides selected, a click on one of them gives the allowance to both.
    select({{20, 0}, {40, 30}});
    giveAllowance({40, 30}, 1);
    EXPECT_LT(deviation(cutLine(piece).chain, polygon({{0, -1}, {41, -1}, {41, 60}, {0, 60}})), 1e-6);

    select({{40, 0}, {40, 60}});
    use("select").drag({40, 0}, {45, 0});
    EXPECT_LT(deviation(cutLine(piece).chain, polygon({{0, -1}, {46, -1}, {46, 60}, {0, 60}})), 1e-6);
    // The bare sides meet at (0, 60) and their middles are no more than 30 from it, while the
    // middles of the two cut lines lie beyond 45. A line nearer than that would be a bare side
    // drawn again.
    for (const Decorations::Line& line : piece->decorations().lines)
        EXPECT_GT(line.chain.pointAt(line.chain.length() / 2).distance({0, 60}), 45)
            << "bare sides are not drawn twice";
}

TEST_F(SeamTool, ViewerLeavesWhatIsUndeterminedAsItIs)
{
    const auto piece = add(gradedRectangle(40, 60));
    giveAllowance({20, 0}, 3);
    use("seam").answer({{"checkVariable", true}, {"editValue2", "2"}, {"checkNotch2", true}}).click({40, 10});

    use("seam").answerWith([&](QDialog& dialog) {
        EXPECT_EQ(user().numberedPoints().size(), 4U);
        // The hem has one width and the side has two, so the boxes can show neither state for
        // both.
        for (const char* box : {"checkConstant", "checkVariable", "checkNotch2"})
            EXPECT_EQ(stateOf(dialog, box), Qt::PartiallyChecked) << box;
        EXPECT_EQ(shownText(dialog, "editValue1") + shownText(dialog, "editValue2"), "");
    });
    EXPECT_FALSE(inspect({{20, 0}, {40, 30}}));
    expectNoChange();

    user().answer({{"editValue1", "5"}});
    inspect({{20, 0}, {40, 30}});
    const auto allowances = piece->contents().featuresOf<SeamAllowance>();
    // A constant allowance takes the new value at both ends.
    EXPECT_EQ(allowances[0]->info, (SeamAllowanceInfo{5, 5}));
    // The side changes at its first end and keeps the second width and its notch, as those fields
    // were left open.
    EXPECT_EQ(allowances[1]->info, (SeamAllowanceInfo{5, 2, false, true}));
    expectUndoRestoresDocument();
}

TEST_F(SeamTool, BothDialogsJudgeSide2OnlyWhileItIsShown)
{
    const auto piece = add(gradedRectangle(40, 60));
    const auto spoilSide2 = [](const char* width) {
        return [width](QDialog& dialog) {
            // A second width of 0 is refused while that field is shown. Going back to constant
            // hides it, and the bad value must then no longer block the dialog.
            fill(dialog, {{"checkVariable", true}, {"editValue1", width}, {"editValue2", "0"}});
            EXPECT_FALSE(pressOk(dialog));
            fill(dialog, {{"checkConstant", true}});
            EXPECT_EQ(shownText(dialog, "labelValue1"), "Value:");
        };
    };
    use("seam").answerWith(spoilSide2("2")).click({20, 0});
    EXPECT_EQ(piece->contents().featuresOf<SeamAllowance>().at(0)->info, (SeamAllowanceInfo{2, 2}));
    user().answerWith(spoilSide2("3"));
    inspect({{20, -2}});
    EXPECT_EQ(piece->contents().featuresOf<SeamAllowance>().at(0)->info, (SeamAllowanceInfo{3, 3}));
}

TEST_F(SeamTool, SenselessClicksAndCancelChangeNothing)
{
    add(withInternalLine(gradedRectangle(40, 60), {{{10, 10}}, {{10, 50}}}));
    // Outside the piece, on an internal line and with the right button no allowance results; the
    // last click opens a dialog that is cancelled.
    use("seam").click({-20, 0}).click({10, 30}).click({20, 0}, Qt::RightButton).cancel().click({20, 0});
    expectNoChange();
}

} // namespace
} // namespace OrvelSystem::Testing
