/*
 * Tests the grading tools that work along a path: copying, reworking, distributing, smoothing and
 * laying parallels. The tests click a curve or edge, answer the tool's dialog and then check the
 * sizes against the base size, which these tools must leave alone. Answers are prepared before the
 * click that opens the dialog. Where a test runs several rounds on one piece, each ends with an
 * undo, so that the next starts from the same grading.
 */
#include "GradingTest.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

namespace OrvelSystem::Testing {
namespace {

using namespace testing;

class PathGrading : public GradingTest
{
protected:
    /// A bodice whose armhole is graded wildly between its ends.
    std::shared_ptr<Piece> addRoughBodice()
    {
        PieceContents contents = gradedBodice()->contents();
        // Vertex 3 is (23, 43), the joint inside the armhole. The offsets run from size 0 to size
        // 4, with zero for the base, and follow no regular step, so a tool that leaves them in
        // place is noticed.
        contents.setOffsets(contents.base.outline()->vertices[3].id, {{1, 1}, {-2, 0}, {}, {-1, 2}, {2, -1}});
        return add(std::make_shared<Piece>(contents));
    }

    /// Its hem has points at a quarter and at half of the way from (0, 0) to (40, 0).
    std::shared_ptr<Piece> addPanel()
    {
        return add(gradedPolygon({{{0, 0}}, {{10, 0}, {3, 3}}, {{20, 0}}, {{40, 0}, {2, -1}}, {{20, 50}, {0, 1}}}));
    }

    // Measures without a sign and allows for the error of flattening. Which side the line lies on
    // has to be checked separately.
    static void expectParallel(const Chain& line, const Chain& base, double distance)
    {
        for (const Point2D point : line.flattened())
            EXPECT_NEAR(base.distanceFrom(point), distance, 0.01);
    }
};

TEST_F(PathGrading, CopiesByShareOfLengthFromTheNearerEnds)
{
    const auto bodice = addRoughBodice();
    const auto twin = add(gradedBodice({50, 0}));
    use("grcopypath").click(onArmhole, Qt::Key_Shift).hold(Qt::Key_Shift).click(onArmhole.translated(50, 0));
    for (const SizeNumber size : sizes()) {
        // The twin lies 50 to the right and its ends are graded like the rough bodice's, so the
        // whole curves must coincide after the shift.
        const Chain moved = armhole(bodice, size).transformed(Transform2D::translation({50, 0}));
        EXPECT_LT(deviation(armhole(twin, size), moved), 1e-6);
    }

    // The source was clicked near its start (30, 35), whose step is (1, 0.5), and this click is
    // nearer to (80, 0). That end therefore takes the start's step, and (50, 0) takes the step
    // (0.5, 1) of the source's other end.
    user().letGo(Qt::Key_Shift).click({75, 0});
    expectStep(twin, {80, 0}, {1, 0.5});
    expectStep(twin, {50, 0}, {0.5, 1});
    expectUndoRestoresDocument(2);
}

TEST_F(PathGrading, ReworksEveryPlaceOfACurveAlike)
{
    const auto bodice = add(gradedBodice());
    // Lies on the second edge of the curve, away from its vertices, so the check covers the curve
    // between the points.
    const Chain::Place place{1, 0.4};
    const Point2D base = armhole(bodice, kBase).pointAt(place);
    // Sizes 2 and 3 are neighbours, so their distance at this place is one step.
    const Point2D step = armhole(bodice, SizeNumber(3)).pointAt(place) - base;
    const auto expectCurveStep = [&](const char* name, Point2D expected) {
        user().picture(name);
        for (const SizeNumber size : sizes())
            EXPECT_THAT(armhole(bodice, size).pointAt(place), isAt(base + expected * stepOf(size))) << name;
        expectUndoRestoresDocument();
        undoStack().undo();
    };

    use("grrotate").answer({{"check90", true}}).click(base, Qt::Key_Alt);
    expectCurveStep("curve-rotated", step.perpendicular());
    use("grsymmetry").answer().click(base, Qt::Key_Alt);
    expectCurveStep("curve-mirrored", {step.x, -step.y});
    // The drag is slightly slanted. Shift makes it horizontal, so the y part of the step vanishes
    // entirely.
    use("gralign").hold(Qt::Key_Shift).drag(base, base.translated(20, 1)).letGo(Qt::Key_Shift);
    expectCurveStep("curve-aligned", {step.x, 0});
    // The drag takes hold of the place two sizes above the base and moves it by 2, which makes 1
    // for each step.
    use("grmanip").click(base).drag(base + step * 2, (base + step * 2).translated(2, 0));
    expectCurveStep("curve-dragged", step.translated(1, 0));
}

TEST_F(PathGrading, DistributesOnTheChosenAxes)
{
    const auto panel = addPanel();
    // (10, 0) lies a quarter of the way from the ungraded (0, 0) to (40, 0) with step (2, -1),
    // which gives (0.5, -0.25). An axis that is not chosen becomes 0, or keeps the point's own 3
    // if checkOtherAxis is set.
    const std::pair<Fields, Point2D> cases[] = {
        {{}, {0.5, -0.25}},
        {{{"checkX", true}}, {0.5, 0}},
        {{{"checkY", true}, {"checkOtherAxis", true}}, {3, -0.25}},
        {{{"checkXY", true}}, {0.5, -0.25}},
    };
    for (const auto& [fields, step] : cases) {
        // The repeated click on (40, 0) and the one at (20, 20), where there is no point, must not
        // disturb the choice of the two ends.
        use("grdistribute").click({40, 0}).click({40, 0}).click({20, 20}).answer(fields).click({0, 0});
        expectStep(panel, {10, 0}, step);
        expectStep(panel, {40, 0}, {2, -1});
        expectStep(panel, {20, 50}, {0, 1});
        expectUndoRestoresDocument();
        undoStack().undo();
    }
}

TEST_F(PathGrading, DistributesAndSmoothsACurveProgressively)
{
    const auto bodice = addRoughBodice();
    const Chain base = armhole(bodice, kBase);
    // The joint's step lies between those of the ends, weighted by the first edge's share of the
    // curve's length.
    const Point2D step = lerp({1, 0.5}, {0.5, 1}, base.edges[0].length() / base.length());

    // The click on the straight edge comes before an answer is prepared, so it must not open a
    // dialog.
    use("grdistribute").click({10, 0}, Qt::Key_Alt).answer().click(onArmhole, Qt::Key_Alt);
    expectStep(bodice, {23, 43}, step);
    expectUndoRestoresDocument();
    undoStack().undo();

    use("grsmooth").click({10, 0}).answer().click(onArmhole);
    expectStep(bodice, {23, 43}, step);
    for (const SizeNumber size : sizes())
        EXPECT_NEAR(bodice->shape(size).outline()->turnAt(3), 0, 0.5);
    expectUndoRestoresDocument();
    undoStack().undo();

    use("grsmooth").answer({{"checkX", true}}).click(onArmhole);
    expectStep(bodice, {23, 43}, {step.x, 0});
}

TEST_F(PathGrading, SmoothsPerpendicularly)
{
    // Both ends of an arch step outwards by 1, square to it, so its crown must too.
    const double lean = std::sqrt(0.5);
    PieceContents contents = gradedPolygon({{{20, 0}, {lean, lean}}, {{10, 5}}, {{0, 0}, {-lean, lean}}})->contents();
    contents.base.outline()->vertices[1].category = OrvelPoint::Category::OnCurve;
    // From (20, 0) the curve leaves towards (15, 5), so (1, 1) is square to it there. At (10, 5)
    // both controls are level with the crown, so outwards means straight up.
    contents.base.outline()->vertices[0].control = Point2D(15, 5);
    contents.base.outline()->vertices[1].control = Point2D(5, 5);
    const auto arch = add(std::make_shared<Piece>(contents));

    use("grsmooth").answer({{"checkPerpendicular", true}}).click(outline(arch, kBase).pointAt(3.0));
    expectStep(arch, {10, 5}, {0, 1});
    expectUndoRestoresDocument();
}

TEST_F(PathGrading, SmoothsKeepingTheEndAngles)
{
    const auto bodice = addRoughBodice();
    const Chain base = outline(bodice, kBase);
    use("grsmooth").answerWith([](QDialog& dialog) {
        // The two options exclude each other, and the one checked last wins.
        fill(dialog, {{"checkPerpendicular", true}, {"checkKeepAngles", true}});
        EXPECT_FALSE(child<QCheckBox>(dialog, "checkPerpendicular").isChecked());
    });
    // The first click uses the answer prepared above, and the second, on the neck, accepts the
    // dialog as it opens.
    user().click(onArmhole).answer().click(base.edges[5].pointAt(0.3));

    for (const SizeNumber size : sizes()) {
        // These are the two ends of the armhole, edges 2 and 3, and of the neck, edge 5. The joint
        // between edges 2 and 3 is left out, as its direction may change.
        for (const Chain::Place end : {Chain::Place{2, 0.0}, {3, 1.0}, {5, 0.0}, {5, 1.0}})
            EXPECT_THAT(outline(bodice, size).tangentAt(end), isAt(base.tangentAt(end)));
        EXPECT_NEAR(bodice->shape(size).outline()->turnAt(3), 0, 1);
    }
    expectStep(bodice, {24, 56}, {0.5, 1});
    expectUndoRestoresDocument(2);
}

TEST_F(PathGrading, SmoothsIntoEachSizesRectangle)
{
    PieceContents contents = gradedPolygon({{{0, 0}}, {{20, 0}, {2, 0}}, {{15, 10}, {0, 1}}, {{5, 5}}})->contents();
    // Marking the inner points OnCurve joins the three edges from (20, 0) round to (0, 0) into one
    // curve, which the click near (0, 0) then selects as a whole.
    for (const std::size_t inner : {2, 3})
        contents.base.outline()->vertices[inner].category = OrvelPoint::Category::OnCurve;
    const auto cap = add(std::make_shared<Piece>(contents));

    use("grsmooth").answer({{"checkDistribute", true}}).click({2, 2});
    // The rectangle is 20 wide and 10 high and grows by 2 and 1 with each size. (15, 10) sits at
    // 3/4 of the width and the full height, hence (1.5, 1); (5, 5) sits at 1/4 and 1/2, hence
    // (0.5, 0.5).
    expectStep(cap, {15, 10}, {1.5, 1});
    expectStep(cap, {5, 5}, {0.5, 0.5});
    expectUndoRestoresDocument();
}

TEST_F(PathGrading, LaysTheCheckedSizesParallelToACurve)
{
    const auto bodice = add(gradedBodice());
    const auto original = gradedBodice();
    use("grparallel").answerWith([](QDialog& dialog) {
        fill(dialog, {{"tableDistance[1,3]", "-0.8"}, {"checkStep", true}});
        // Steps add up outwards from the base: size 3 lies at 1 and size 4 at 1 + 0.5 = 1.5.
        fill(dialog, {{"tableDistance[3,4]", "1"}, {"tableDistance[4,4]", "0.5"}});
        // Row 0 is unchecked through the button, so size 0 must keep its outline although the
        // others change.
        child<QTableWidget>(dialog, "tableDistance").selectRow(0);
        auto& button = child<QPushButton>(dialog, "buttonCheck");
        EXPECT_EQ(button.text(), "Uncheck");
        button.click();
        EXPECT_EQ(button.text(), "Check");
    });
    user().click(onArmhole);

    const Chain base = armhole(original, kBase);
    for (const auto& [size, distance] : {std::pair(1, -0.8), {3, 1.0}, {4, 1.5}}) {
        const Chain line = armhole(bodice, SizeNumber(size));
        expectParallel(line, base, std::abs(distance));
        // A negative distance lies inside the piece, a positive one outside.
        EXPECT_EQ(original->base().encloses(line.pointAt(10.0)), distance < 0);
    }
    for (const SizeNumber size : {SizeNumber(0), kBase})
        EXPECT_LT(deviation(outline(bodice, size), outline(original, size)), 1e-6);
    expectUndoRestoresDocument();
}

TEST_F(PathGrading, EndsAParallelOnItsNeighboursWhenAsked)
{
    const auto bodice = add(gradedBodice());
    const auto original = gradedBodice();
    const Fields fields{{"tableDistance[0,3]", "-2"},
                        {"tableDistance[1,3]", "-1"},
                        {"tableDistance[3,3]", "1"},
                        {"tableDistance[4,3]", "2"},
                        {"checkCalculate", true}};
    const Chain base = armhole(original, kBase);
    // The click is near the end of the curve here, and the signs must mean the same sides as with
    // a click near its start.
    use("grparallel").answer(fields).click(base.pointAt(base.length() - 3));

    for (const SizeNumber size : sizes()) {
        const Chain line = armhole(bodice, size);
        // Edges 1 and 4 are the neighbours before and after the armhole. The ends are measured
        // against their infinite lines, since a parallel may have to meet them beyond the edge
        // itself.
        const Bezier side = outline(original, size).edges[1];
        const Bezier shoulder = outline(original, size).edges[4];
        EXPECT_NEAR(Line2D(side.start, side.end).signedDistance(line.start()), 0, 1e-6);
        EXPECT_NEAR(Line2D(shoulder.start, shoulder.end).signedDistance(line.end()), 0, 1e-6);
        // The ends are fitted to the neighbours and need not keep the distance, so 3 is cut off on
        // both sides.
        expectParallel(line.part(3.0, line.length() - 3), base, std::abs(stepOf(size)));
    }
    expectUndoRestoresDocument();
}

TEST_F(PathGrading, AParallelGoesRoundAClockwiseLoopAndItsKink)
{
    PieceContents contents = gradedPolygon({{{0, 0}}, {{10, 10}}, {{20, 0}}, {{10, -10}}})->contents();
    // Three controls sit at corners of the square around the loop and give smooth joins. (3, -7)
    // lies off its corner, so the direction breaks where the last edge starts.
    const Point2D controls[] = {{0, 10}, {20, 10}, {20, -10}, {3, -7}};
    for (std::size_t i = 0; Vertex & vertex : contents.base.outline()->vertices) {
        vertex.category = OrvelPoint::Category::OnCurve;
        vertex.control = controls[i++];
    }
    const auto patch = add(std::make_shared<Piece>(contents));
    const Chain base = outline(patch, kBase);

    use("grparallel").answer({{"tableDistance[1,3]", "-1"}, {"tableDistance[3,3]", "1"}}).click(base.pointAt(3.0));
    expectParallel(outline(patch, SizeNumber(1)), base, 1);
    // A negative distance must shrink the loop although its points run clockwise.
    EXPECT_LT(outline(patch, SizeNumber(1)).area(), base.area());
    EXPECT_NEAR(deviation(outline(patch, SizeNumber(3)), base), 1, 0.03) << "a mitre reaches a little further";
    EXPECT_LT(deviation(outline(patch, kBase), base), 1e-6);
    expectUndoRestoresDocument();
}

TEST_F(PathGrading, AParallelOfAStraightEdgeEndsSquareOrOnTheSlopes)
{
    const auto wedge = add(gradedPolygon({{{0, 0}}, {{20, 0}}, {{10, 10}}}));
    for (const bool intersect : {false, true}) {
        use("grparallel").answer({{"tableDistance[3,3]", "1"}, {"checkCalculate", intersect}}).click({5, 0});
        // The slopes rise at 45 degrees, so following them down by 1 widens the edge by 1 at both
        // ends. Without the option the ends drop squarely from the corners.
        const double overhang = intersect ? 1 : 0;
        EXPECT_THAT(outlinePoints(wedge, SizeNumber(3)),
                    ElementsAre(isAt({-overhang, -1}), isAt({20 + overhang, -1}), isAt({10, 10})));
        undoStack().undo();
    }
}

TEST_F(PathGrading, ALineThatEndsOnARegradedPointStaysOnIt)
{
    const auto piece = add(withInternalLine(gradedRectangle(), {{{40, 0}, {1, 0}}, {{10, 30}}}));
    use("grparallel").answer({{"tableDistance[3,3]", "2"}}).click({20, 0});
    // The parallel starts from the base edge, so the corner's own step of 1 in x is gone, and it
    // lies at (40, -2). The end of the line must go with it, while its other end stays.
    EXPECT_THAT(internalLines(piece, SizeNumber(3)).at(0).flattened(), ElementsAre(isAt({40, -2}), isAt({10, 30})));
}

} // namespace
} // namespace OrvelSystem::Testing
