#include "FinishingTest.h"
#include "garmentry/geometry/Loops.h"

#include <algorithm>
#include <utility>

namespace OrvelSystem::Testing {
namespace {

// Checks what unfolding a garment half does to its outline, allowances, marks, darts and notches.
// The tests place a piece in the document, drive the miror tool with clicks and dialog answers,
// and compare the result size by size with the half it came from. A plain click opens the piece
// out whole, while a click with Alt brings up a dialog that can trim the new half to a facing. The
// reference reflection is fixed to the y axis, so folds lie on x = 0 or are moved back there
// before comparison.
class MirrorTool : public FinishingTest
{
protected:
    static Chain flipped(const Chain& chain) { return chain.transformed(Transform2D::reflection(Line2D::yAxis())); }

    // Looks at the vertices of the base outline, not at the notches among the piece's decorations.
    static std::ptrdiff_t notchCount(const PiecePointer& piece)
    {
        return std::ranges::count_if(piece->base().outline()->vertices,
                                     [](const Vertex& vertex) { return vertex.notch.has_value(); });
    }
};

TEST_F(MirrorTool, OpensAPieceOutWithItsLinesMarksAllowancesAndCorners)
{
    const auto piece = add(withInternalLine(gradedBodice(), {{{10, 10}}, {{20, 20}, {1, 0}}}));
    giveAllowance({15, 40}, 1);
    use("seam").answer({{"checkVariable", true}, {"editValue1", "4"}, {"editValue2", "3"}}).click({25, 0});
    use("scorner").answer({{"checkHemSide2", true}}).click({24, 56});
    use("miror").click({0, 20});

    for (const SizeNumber size : sizes()) {
        EXPECT_NEAR(outline(piece, size).area(), 2 * outline(gradedBodice(), size).area(), 1e-6);
        EXPECT_LT(deviation(outline(piece, size), flipped(outline(piece, size))), 1e-6);
        EXPECT_LT(deviation(cutLine(piece, size).chain, flipped(cutLine(piece, size).chain)), 1e-6);
        // The half is 30 wide plus the step and has an allowance of 1 at its side, so at step 2
        // the mirrored cut line reaches -33.
        EXPECT_NEAR(cutLine(piece, size).chain.bounds().xMin, -31 - stepOf(size), 1e-6);
        EXPECT_LT(deviation(internalLines(piece, size).at(1), flipped(internalLines(piece, size).at(0))), 1e-6);
        // Mark 1 is the reflected twin: its x changes sign together with its grading, while y
        // stays as it was.
        EXPECT_THAT(piece->shape(size).marks.at(1).position, isAt({-12 - 0.4 * stepOf(size), 30 + 0.5 * stepOf(size)}));
    }
    EXPECT_EQ(notchCount(piece), 2);
    EXPECT_EQ(piece->base().pathsOf(Path::Role::Mirror).size(), 1U);
    expectUndoRestoresDocument();
}

TEST_F(MirrorTool, DrawsADartOnBothHalves)
{
    const auto piece = add(gradedBodice());
    use("dart").answer().click({10, 0}).click({13, 0}).click({11.5, 10});
    const std::size_t dartLines = piece->decorations().lines.size();
    use("miror").click({0, 20});

    // With no lines at all the loops below would pass without proving anything.
    ASSERT_GT(dartLines, 0U);
    for (const SizeNumber size : sizes()) {
        const auto lines = piece->contents().decorations(piece->shape(size)).lines;
        ASSERT_EQ(lines.size(), 2 * dartLines);
        // The reflected lines follow the first set in the same order, so line i pairs with line
        // dartLines + i.
        for (std::size_t i = 0; i < dartLines; ++i)
            EXPECT_LT(deviation(lines[dartLines + i].chain, flipped(lines[i].chain)), 1e-6);
    }
}

TEST_F(MirrorTool, CutsAFacingOfOneWidthOrOneThatGrowsWithThePiece)
{
    // At 8 the cut passes the neck point: it crosses the neck in the large sizes and the shoulder in the small ones.
    for (const bool sameValue : {true, false}) {
        // The first piece stays in the document, so the second stands 60 to the right, where its
        // fold can be clicked on its own.
        const double x = sameValue ? 0 : 60;
        const auto piece = add(gradedBodice({x, 0}));
        use("miror")
            .answerWith([&](QDialog& dialog) {
                // The first round ticks this box, so the second round shows that the choice is not
                // carried over.
                EXPECT_EQ(stateOf(dialog, "checkSameValue"), Qt::Unchecked) << "whatever it was the last time";
                EXPECT_TRUE(child<QCheckBox>(dialog, "checkClosePiece").isHidden());
                fill(dialog, {{"editCutDistance", "8"}, {"checkSameValue", sameValue}});
            })
            .click({x, 20}, Qt::Key_Alt);

        for (const SizeNumber size : sizes()) {
            const Chain open = outline(piece, size).transformed(Transform2D::translation({-x, 0}));
            // A facing that grows keeps its share of the hem: at step 1 the hem is 31, which gives
            // 8 * 31 / 30, or about 8.27.
            const double facing = sameValue ? 8 : 8 * (30.0 + stepOf(size)) / 30;
            EXPECT_NEAR(open.bounds().xMin, -facing, 1e-6);
            EXPECT_FALSE(crossesItself(open));
            // Taking the absolute x folds the facing back onto the half, where its points must
            // meet the half's own outline. The straight cut adds just its two ends, which lie
            // there too.
            for (const Point2D point : open.flattened())
                EXPECT_LT(outline(gradedBodice(), size).distanceFrom({std::abs(point.x), point.y}), 1e-6) << point;
        }
        EXPECT_EQ(piece->base().marks.size(), 1U) << "the hole lies beyond the facing";
        expectUndoRestoresDocument();
    }
}

TEST_F(MirrorTool, ViewerCutsAnewAndClosesThePieceWithItsNotchedFold)
{
    PieceContents half =
        gradedPolygon({{{0, 0}}, {{40, 0}, {1, 0}}, {{40, 60}, {1, 2}}, {{0, 60}, {0, 2}}, {{0, 30}, {0, 1}}})
            ->contents();
    // Vertex 4 is (0, 30), in the middle of the side that becomes the fold.
    half.base.outline()->vertices[4].notch = Notch();
    const auto piece = add(withInternalLine(std::make_shared<Piece>(half), {{{2, 10}}, {{20, 10}}}));
    use("miror").answer({{"editCutDistance", "5"}, {"checkSameValue", true}}).click({0, 10}, Qt::Key_Alt);
    // The click lands on the facing's cut edge at x = -5, so that edge gets the allowance.
    giveAllowance({-5, 30}, 1);

    use("miror").answerWith([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Mirror Info");
        EXPECT_EQ(shownText(dialog, "editCutDistance"), "5");
    });
    inspect({{0, 20}});
    expectNoChange();

    user().answer({{"editCutDistance", "7"}});
    inspect({{0, 20}});
    for (const SizeNumber size : sizes()) {
        // The new facing of 7 and the allowance of 1 add up to 8.
        EXPECT_NEAR(cutLine(piece, size).chain.bounds().xMin, -8, 1e-6) << "the facing keeps its allowance";
        ASSERT_EQ(internalLines(piece, size).size(), 2U);
        // The line starts 2 from the fold and its reflection is cut at 7, which leaves 5.
        EXPECT_NEAR(internalLines(piece, size)[1].length(), 5, 1e-6);
    }
    expectUndoRestoresDocument();

    use("miror").answer({{"checkClosePiece", true}});
    inspect({{0, 20}});
    // The allowance sat on the facing's edge and goes with it, so the cut line falls back to the
    // plain rectangle.
    for (const SizeNumber size : sizes())
        EXPECT_LT(deviation(cutLine(piece, size).chain, outline(gradedRectangle(40, 60), size)), 1e-6);
    EXPECT_EQ(notchCount(piece), 1);
    EXPECT_EQ(piece->base().paths.size(), 3U) << "the outline, the line and the mark of the fold";
    EXPECT_TRUE(piece->contents().features.empty());
    expectUndoRestoresDocument();

    // Opening the closed piece out again takes up the fold mark that is already there, so there is
    // still one Mirror path.
    user().click({0, 20});
    EXPECT_NEAR(outline(piece, sizes()[2]).area(), 2 * 40 * 60, 1e-6);
    EXPECT_EQ(piece->base().pathsOf(Path::Role::Mirror).size(), 1U);
}

TEST_F(MirrorTool, DeclinesCurvesCornersAndSidesThatHaveClothOnBothHands)
{
    add(gradedBodice());
    // An L shape: the line of its inner side at y = 20 runs on through the cloth, so it cannot
    // serve as a fold.
    add(gradedPolygon({{{50, 0}}, {{90, 0}}, {{90, 20}}, {{70, 20}}, {{70, 40}}, {{50, 40}}}));
    use("miror");
    // A side that is no fold says why, and so does a corner, which lies between two sides; a click beside every side
    // says nothing.
    const std::pair<Point2D, QString> clicks[] = {
        {{5.5, 54}, "No mirror: the side is not straight"},
        {{0, 0}, "No mirror: click on the side that the fold runs along, not on a point"},
        {{15, 15}, ""},
        {{80, 20}, "No mirror: the cloth lies on both sides of the fold line"},
        {{-9, 9}, ""}};
    for (const auto& [place, says] : clicks) {
        for (const bool withCut : {false, true}) {
            // Cleared before each click, or a message from the click before could stand in for
            // this one.
            said.shownHelp.clear();
            if (withCut)
                user().click(place, Qt::Key_Alt);
            else
                user().click(place);
            EXPECT_EQ(said.shownHelp, says) << place.x << ", " << place.y;
        }
    }
    // This side would make a valid fold, so it is the cancelled dialog that keeps the document
    // unchanged.
    user().cancel().click({0, 20}, Qt::Key_Alt);
    expectNoChange();
}

} // namespace
} // namespace OrvelSystem::Testing
