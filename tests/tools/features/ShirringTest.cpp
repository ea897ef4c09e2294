/*
 * Drives the shirring tool through clicks and dialog answers, then measures the piece in every
 * size. sidesOf cuts an outline at its key points, and expectGains holds each side of the result
 * against the same side of a fresh, unshirred copy, so sides are named by their index along the
 * outline. Answers are lined up before the click or viewer that opens the dialog, which makes
 * their order in a chain matter. Tests end by checking either that undo restores the document or
 * that nothing has changed, or they look at the piece itself.
 */
#include "garmentry/commands/features/Shirring.h"
#include "FinishingTest.h"
#include "garmentry/geometry/Loops.h"

namespace OrvelSystem::Testing {
namespace {

class ShirringTool : public FinishingTest
{
protected:
    /// Its waist is 20 and its hem 30, each 1 longer in the next size.
    static PiecePointer gore()
    {
        return gradedPolygon({{{0, 0}}, {{30, 0}, {1, 0}}, {{25, 40}, {1, 1}}, {{5, 40}, {0, 1}}});
    }

    /// From key point to key point, in order.
    static std::vector<Chain> sidesOf(const PiecePointer& piece, SizeNumber size)
    {
        const Shape shape = piece->shape(size);
        std::vector<Chain> sides;
        for (std::size_t i = 0; i < shape.outline()->edgeCount(); ++i) {
            // Only key points start a side, so the points that shirring puts along a bent side do
            // not shift the numbering: the hem of gore() stays side 0 and its waist side 2.
            if (shape.outline()->vertices[i].isKey())
                sides.push_back(shape.chain(shape.outline()->runAround(i)));
        }
        return sides;
    }

    /// To the digits of the dialog, which adds to the length as it shows it.
    void expectGains(const PiecePointer& before, const PiecePointer& after, const std::vector<double>& gains) const
    {
        for (const SizeNumber size : sizes()) {
            // Stops this helper before the loop below can index a side that is not there.
            ASSERT_EQ(sidesOf(after, size).size(), gains.size());
            for (std::size_t i = 0; i < gains.size(); ++i)
                EXPECT_NEAR(sidesOf(after, size)[i].length(), sidesOf(before, size)[i].length() + gains[i], 1e-3) << i;
            EXPECT_FALSE(crossesItself(outline(after, size)));
        }
    }

    static Point2D middleOf(const PiecePointer& piece, std::size_t side)
    {
        // The point is found on the side as it lies now, because a click at the old coordinates
        // could miss a side that has bent away from them.
        const Chain chain = sidesOf(piece, piece->gradingNest().mediumSize())[side];
        return chain.pointAt(chain.length() * 0.45);
    }
};

TEST_F(ShirringTool, AddsADigitizedMeasureToEachOfTwoSides)
{
    const auto piece = add(gore());
    select({{15, 40}, {15, 0}});
    use("shirring")
        .answerWith([](QDialog& dialog) {
            // The clicked waist fills the first set of fields and the other selected side, the
            // hem, the second.
            EXPECT_EQ(shownText(dialog, "labelLength") + ' ' + shownText(dialog, "labelLength_2"), "20 cm 30 cm");
            fill(dialog, {{"editValue", "21"}});
            EXPECT_FALSE(pressOk(dialog)) << "more than the side's length";
            // With Alt the dialog takes the amount to add: 2 for the waist, and 10 percent of 30,
            // which is 3, for the hem. Without Alt the same fields give the new length.
            fill(dialog, {{"editValue", "2"}, {"editPercent_2", "10"}});
        })
        .click({15, 40}, Qt::Key_Alt);
    // The gain is the same in every size, although the hem itself is 1 longer from one size to the
    // next.
    expectGains(gore(), piece, {3, 0, 2, 0});
    expectUndoRestoresDocument();
}

TEST_F(ShirringTool, FlaresARectangleIntoPartOfARingHoweverTheLengthIsGiven)
{
    double x = 0;
    // Three ways to say the same: a length of 60, 40 plus 20, and 150 percent of 40.
    for (const Field& field : Fields{{"editValue", "60"}, {"editAdd", "20"}, {"editPercent", "150"}}) {
        const auto piece = add(gradedRectangle(40, 60, {x, 0}));
        use("shirring").answer({field}).click({x + 20, 0});
        expectGains(gradedRectangle(40, 60), piece, {20, 0, 0, 0});
        // Sides of 60 and 40 that stay 60 apart are arcs over one angle: 60 / 180 = 40 / 120 = 1/3
        // radian, and 180 - 120 = 60. The hem still touches y = 0 at its middle, so the centre
        // lies 180 above it.
        const Point2D centre(x + 20, 180);
        for (const auto& [side, radius] : {std::pair(0U, 180.0), std::pair(2U, 120.0)}) {
            for (const Point2D point : sidesOf(piece, piece->gradingNest().mediumSize())[side].flattened())
                EXPECT_NEAR(point.distance(centre), radius, 0.01);
        }
        expectUndoRestoresDocument();
        // The flared piece is nearly 60 wide, so a step of 80 keeps the next one clear of it.
        x += 80;
    }
}

TEST_F(ShirringTool, KeepsARuffleStraightAndOpensATriangleLikeAFan)
{
    const auto ruffle = add(gradedRectangle(40, 10));
    select({{20, 0}, {20, 10}});
    // 200 percent of 40 and 40 plus 40 both make 80. As the two long sides grow alike, nothing has
    // to bend, and the piece widens by 20 at either end.
    use("shirring").answer({{"editPercent", "200"}, {"editAdd_2", "40"}}).click({20, 0});
    EXPECT_THAT(outlinePoints(ruffle, sizes()[2]),
                testing::ElementsAre(isAt({-20, 0}), isAt({60, 0}), isAt({60, 10}), isAt({-20, 10})));

    const auto godet = [] { return gradedPolygon({{{0, 30}}, {{20, 30}, {1, 0}}, {{10, 70}, {0.5, 1}}}); };
    const auto piece = add(godet());
    use("shirring").answer({{"editValue", "15"}}).click({8, 30}, Qt::Key_Alt);
    expectGains(godet(), piece, {15, 0, 0});
    EXPECT_EQ(sidesOf(piece, sizes()[2])[1].edges.size(), 1U) << "what does not bend gets no more points";
}

TEST_F(ShirringTool, SmoothsASlantedSideWithOrWithoutKeepingItsCorners)
{
    // The corner between sides 2 and 3, measured from the end of one to the start of the other.
    // Side 3 is the one that the clicks below lengthen.
    const auto turnAtShoulder = [](const PiecePointer& piece, SizeNumber size) {
        return sidesOf(piece, size)[2].edges.back().tangentAt(1).angle(sidesOf(piece, size)[3].edges[0].tangentAt(0));
    };
    const auto kept = add(gradedBodice());
    const auto fitted = add(gradedBodice({50, 0}));
    giveAllowance({15, 15}, 1);
    use("shirring").answer({{"editAdd", "8"}}).click({16, 58});
    user().answer({{"editAdd", "8"}, {"checkBestFit", true}}).click({66, 58});

    for (const auto& piece : {kept, fitted})
        expectGains(gradedBodice(), piece, {0, 0, 0, 8, 0, 0});
    for (const SizeNumber size : sizes()) {
        // By default the corner keeps its angle to the last digits; with checkBestFit it has to
        // give way noticeably.
        EXPECT_NEAR(turnAtShoulder(kept, size), turnAtShoulder(gradedBodice(), size), 1e-6);
        EXPECT_GT(std::abs(turnAtShoulder(fitted, size) - turnAtShoulder(gradedBodice(), size)), 2);
        const Path loop = *kept->shape(size).outline();
        // Key points may turn as sharply as they like, but a point between them must lie on a
        // smooth curve.
        for (std::size_t i = 0; i < loop.vertices.size(); ++i)
            EXPECT_TRUE(loop.vertices[i].isKey() || std::abs(loop.turnAt(i)) < 0.5) << "a kink of " << loop.turnAt(i);
    }
    EXPECT_EQ(kept->decorations().notches.size(), 1U) << "the allowance and its notch have come along";
    expectUndoRestoresDocument(2);
}

TEST_F(ShirringTool, ViewerShowsWhatWasAddedAndChangesIt)
{
    const auto piece = add(gore());
    use("shirring").answer({{"editAdd", "10"}}).click({15, 0});
    const auto inspectHem = [&] {
        // The feature is looked up at each call, so the viewer gets the shirring that the piece
        // holds at that moment.
        const Id shirring = piece->contents().features.at(0)->id;
        return ObjectInfo(document(), {{piece, shirring}}).show(&view());
    };

    use("shirring").answerWith([](QDialog& dialog) {
        EXPECT_EQ(shownText(dialog, "labelLength") + ' ' + shownText(dialog, "labelAdded"), "40 cm 10 cm");
    });
    inspectHem();
    expectNoChange();

    // The change counts from the present length: 40 - 4 = 36, which is 6 more than the unshirred
    // 30.
    user().answer({{"editAdd", "-4"}});
    inspectHem();
    expectGains(gore(), piece, {6, 0, 0, 0});
    expectUndoRestoresDocument();

    // 30 is the hem's length before any shirring, so the feature goes away instead of staying with
    // a gain of nothing.
    user().answer({{"editValue", "30"}}).click(middleOf(piece, 0));
    EXPECT_LT(deviation(outline(piece, sizes()[0]), outline(gore(), sizes()[0])), 0.1);
    EXPECT_TRUE(piece->contents().features.empty()) << "nothing is left to gather";
}

TEST_F(ShirringTool, SenselessClicksAndLengthsChangeNothing)
{
    add(withInternalLine(gradedRectangle(40, 10), {{{10, 2}}, {{10, 8}}}));
    // The clicks fall beside the piece, on its inner line and, with Alt, inside it; only the last
    // one reaches a side, and its dialog is cancelled.
    use("shirring").click({-20, 0}).click({10, 5}).click({20, 5}, Qt::Key_Alt).cancel().click({20, 0});
    // As it is, less than nothing, and so much that the piece would curl over itself.
    for (const char* added : {"0", "-41", "70"})
        user().answer({{"editAdd", added}}).click({20, 0});
    // With 70 added the sides would be 110 and 40 at a distance of 10, an angle of 70 / 10 = 7
    // radians, more than the 6.28 of a full turn.
    expectNoChange();
}

} // namespace
} // namespace OrvelSystem::Testing
