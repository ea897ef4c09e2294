/*
 * Drives the "pline" tool by clicking in a scene and answering its dialog, then measures the
 * resulting chains. A segment or piece is selected first, because the tool works on the selection
 * and a click without one changes nothing. The tests expect internal lines by default, and a moved
 * outline with Alt or checkPermanent. Graded corners shift by stepOf(size), so expected
 * coordinates are base values plus that step.
 */
#include "support/Patterns.h"
#include "support/ToolTest.h"

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;
using testing::ElementsAre;

namespace {

class ParallelLines : public ToolTest
{
protected:
    void selectSegment(Point2D at) { scene().pick(at, 0.2)->select(true); }
};

} // namespace

TEST_F(ParallelLines, KeepTheirDistanceFromACurveInEverySize)
{
    const auto piece = add(gradedBodice());
    const auto armhole = piece->base().outline()->runAround(2);
    use("pline").click({15, 40});
    expectNoChange();

    selectSegment({29, 35.2});
    use("pline").answer({{"editValue", "1.5"}, {"editLineCount", 2}}).click({15, 40});
    for (const SizeNumber size : sizes()) {
        const std::vector<Chain> lines = internalLines(piece, size);
        ASSERT_EQ(lines.size(), 2U);
        // Two lines spaced 1.5 apart put the second one 2 * 1.5 = 3 from the curve.
        for (const Point2D point : lines[1].flattened())
            EXPECT_NEAR(piece->shape(size).chain(armhole).distanceFrom(point), 3, 0.005);
        EXPECT_TRUE(outline(piece, size).contains(lines[0].pointAt(10.0)));
    }
    expectUndoRestoresDocument();
}

TEST_F(ParallelLines, EndWhereTheyAreAskedTo)
{
    // The left side leans out and the right side in, so a parallel of the hem falls short of one and passes the other.
    const auto piece = add(gradedPolygon({{{0, 0}}, {{40, 0}, {1, 0}}, {{20, 20}, {1, 0}}, {{-20, 20}}}));
    selectSegment({10, 0});
    // At y = 2 the left side lies at x = -2 and the right side at x = 38, where attached ends
    // stop. Keeping the exterior leaves the right end at 40 but still lengthens the left.
    // Unattached ends count from the hem's own: 0 + 3 = 3 and 40 + 1 = 41.
    const struct {
        Fields fields;
        double from;
        double to;
    } cases[] = {
        {{{"editDistance1", "3"}, {"editDistance2", "-1"}}, 3, 41},
        {{{"checkAttachContour", true}}, -2, 38},
        {{{"checkAttachContour", true}, {"checkKeepExterior", true}}, -2, 40},
    };
    for (const auto& test : cases) {
        use("pline")
            .answerWith([&](QDialog& dialog) {
                // The from and to values above rely on point 0 being the left end, so that
                // editDistance1 belongs to it.
                EXPECT_LT(user().numberedPoints().at(0).x, user().numberedPoints().at(1).x);
                fill(dialog, {{"editValue", "2"}});
                fill(dialog, test.fields);
            })
            .click({10, 10});
        for (const SizeNumber size : sizes())
            EXPECT_THAT(internalLines(piece, size).back().flattened(),
                        ElementsAre(isAt({test.from, 2}), isAt({test.to + stepOf(size), 2})));
        undoStack().undo();
    }
}

TEST_F(ParallelLines, PermanentMovesTheEdgeByAStepOrAlongItsNeighbours)
{
    const auto piece = add(gradedPolygon({{{0, 0}}, {{40, 0}, {1, 0}}, {{20, 20}, {1, 0}}, {{10, 20}}}));
    selectSegment({10, 0});
    use("pline").answer({{"editValue", "2"}, {"checkExtension2", true}}).click({10, -10}, Qt::Key_Alt);
    for (const SizeNumber size : sizes()) {
        const double n = stepOf(size);
        // The right side gains 1 in x for each 1 it goes down, so extending it to y = -2 gives x =
        // 42. The left end is not extended: it keeps the corner (0, 0) and steps straight down to
        // (0, -2).
        EXPECT_THAT(outlinePoints(piece, size),
                    ElementsAre(isAt({0, 0}), isAt({0, -2}), isAt({42 + n, -2}), isAt({20 + n, 20}), isAt({10, 20})));
    }
    expectUndoRestoresDocument();
}

TEST_F(ParallelLines, PermanentShortensAHemAndShrinksAWholePieceWithItsNotch)
{
    const auto piece = add(gradedBodice());
    selectSegment({10, 0});
    use("pline").answer({{"editValue", "3"}}).click({10, 10}, Qt::Key_Alt);
    for (const SizeNumber size : sizes()) {
        // The hem is 30 wide plus the step, so raising it by 3 removes a strip of 3 * (30 + step).
        EXPECT_NEAR(outline(piece, size).area(), outline(gradedBodice(), size).area() - 3 * (30 + stepOf(size)), 1e-6);
        EXPECT_NEAR(outline(piece, size).bounds().yMin, 3, 1e-9);
    }
    undoStack().undo();

    selectPiece(piece);
    use("pline").answer({{"editValue", "1"}, {"checkPermanent", true}}).click({10, 10});
    for (const SizeNumber size : sizes()) {
        for (const Point2D point : outline(piece, size).flattened())
            EXPECT_NEAR(outline(gradedBodice(), size).distanceFrom(point), 1, 0.005);
    }
    EXPECT_EQ(
        std::ranges::count_if(piece->base().outline()->vertices, [](const Vertex& v) { return v.notch.has_value(); }),
        1);
    expectUndoRestoresDocument();
}

TEST_F(ParallelLines, PassOverEdgesThatHaveNoRoomInsideACorner)
{
    // As files have them: points close to a corner, one of them twice, and a corner that is barely rounded.
    PieceContents contents =
        gradedPolygon(
            {{{0, 0}}, {{0.5, 0}}, {{10, 0}}, {{10, 0}}, {{19.7, 0}}, {{20, 0.3}}, {{20, 20}}, {{0, 20}}, {{0, 0.4}}})
            ->contents();
    // Vertex 4 is (19.7, 0); this control bends its short edge to (20, 0.3) into the tiny
    // rounding.
    contents.base.outline()->vertices[4].control = Point2D(20, 0);
    const auto piece = add(std::make_shared<Piece>(contents));
    selectPiece(piece);
    use("pline").answer({{"editValue", "2"}}).click({10, 10});

    const Chain square = outline(gradedRectangle(16, 16, {2, 2}), SizeNumber(2));
    const Chain parallel = internalLines(piece, SizeNumber(2)).at(0);
    EXPECT_LT(deviation(parallel, square), 1e-6);
    // Deviation alone could miss a line that doubles back over itself; the length would then be
    // too great.
    EXPECT_NEAR(parallel.length(), square.length(), 1e-6);
}

TEST_F(ParallelLines, PermanentRaisesAHemPastAPointOfASideThatIsNotQuiteUpright)
{
    const auto piece = add(gradedPolygon({{{0, 0}}, {{40, 0}}, {{40.1, 2}}, {{41, 20}}, {{0, 20}}}));
    selectSegment({10, 0});
    // The piece is only 20 high, so a rise of 25 leaves nothing and has to be refused.
    use("pline").answer({{"editValue", "25"}}).click({10, 10}, Qt::Key_Alt);
    expectNoChange();

    use("pline").answer({{"editValue", "4"}}).click({10, 10}, Qt::Key_Alt);
    // The rise passes (40.1, 2), which drops out. The side above it gains 0.9 over 18, or 0.05 per
    // unit, so at y = 4 it is at 40.1 + 2 * 0.05 = 40.2.
    EXPECT_THAT(outlinePoints(piece, SizeNumber(2)),
                ElementsAre(isAt({0, 4}), isAt({40.2, 4}), isAt({41, 20}), isAt({0, 20})));
    expectUndoRestoresDocument();
}
