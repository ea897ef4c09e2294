/*
 * Checks a cubic spline that passes through its given points, open or closed. GetNodeVector has to
 * come before GetControlPnts, which works from the nodes; GetdeBoorValue then evaluates one span
 * at a value t. resample goes from a list of points straight to a denser one.
 */
#include "TestRun.h"

#include "Source/BSpline.h"

namespace OrvelSystem::Geometry {
namespace {

using Points = std::vector<Point>;

TEST(Spline, PassesThroughItsPointsWithStraightEnds)
{
    BSpline spline({{0, 0}, {1, 0}, {1, 4}, {10, 4}, {10, 0}});
    spline.GetNodeVector();
    spline.GetControlPnts();
    // The strokes are 1, 4, 9 and 4 long, and the nodes follow their square roots 1, 2, 3 and 2,
    // with a sum of 8: 1/8, 3/8, 6/8.
    EXPECT_THAT(spline.nodeVector, testing::ElementsAre(0, 0, 0, 0, 0.125, 0.375, 0.75, 1, 1, 1, 1));
    for (int span = 3; span < 7; ++span) {
        EXPECT_THAT(spline.GetdeBoorValue(span, spline.nodeVector[span]), isAt(spline.dataPnts[span - 3]));
        EXPECT_THAT(spline.GetdeBoorValue(span, spline.nodeVector[span + 1]), isAt(spline.dataPnts[span - 2]));
    }
    for (const auto& [span, t] : {std::pair{3, 0.0}, {6, 1.0}}) {
        // For a cubic, the mean of two values at equal distances from t equals the value at t only
        // if the second derivative there is zero, so this shows that the ends do not bend.
        const Point2D around = spline.GetdeBoorValue(span, t - 0.1) + spline.GetdeBoorValue(span, t + 0.1);
        EXPECT_THAT(around / 2, isAt(spline.GetdeBoorValue(span, t)));
    }
}

TEST(Spline, GivenPointsKeepTheirDataBetweenTheSamples)
{
    Points given{{0, 0}, {5, 3, PointType::Curve}, {10, 0, PointType::Curve}};
    given[1].sizeOffsets = {{1, 2}};
    const Points result = BSpline::resample(given);
    // Two strokes of ten steps each and the start make 21, so the given points are at 0, 10 and
    // 20.
    ASSERT_EQ(result.size(), 21U);
    EXPECT_EQ(result[10].sizeOffsets, given[1].sizeOffsets);
    EXPECT_EQ(result[10].type, PointType::Turn);
    EXPECT_EQ(result[11].type, PointType::Curve);
    EXPECT_TRUE(result[11].sizeOffsets.empty());
    EXPECT_EQ(result[20].type, PointType::Curve);
}

TEST(Spline, RepeatsAndStraightStretchesGiveFinitePoints)
{
    const struct {
        Points given;
        std::size_t sampled, keptStraight;
    } cases[] = {
        {{}, 0, 0},
        {{{0, 0}, {1, 1}}, 2, 2},
        {{{1, 1}, {1, 1}, {1, 1}}, 3, 3},
        {{{0, 0}, {0, 0}, {0, 0}, {5, 3}, {10, 0}, {10, 0}}, 21, 21},
        {{{0, 0}, {2, 3}, {5, 4}, {5, 4}, {8, 3}, {10, 0}}, 41, 33},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 31, 4},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 41, 5},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 3}}, 31, 13},
    };
    // Repeated points add no strokes: the fourth case has three distinct points and gives 2 * 10 +
    // 1 = 21. In the last case, keeping straight stretches leaves three points as they are and
    // samples one stroke: 3 + 10 = 13.
    for (const auto& [given, sampled, keptStraight] : cases) {
        const Points result = BSpline::resample(given);
        EXPECT_EQ(result.size(), sampled);
        EXPECT_THAT(result, testing::Each(testing::Property(&Point2D::isFinite, true)));
        EXPECT_EQ(BSpline::resample(given, BSpline::StraightStretches::KeptStraight).size(), keptStraight);
    }
}

TEST(Spline, AClosedOneIsSmoothAcrossItsStart)
{
    BSpline spline({{0, 0}, {8, 0}, {9, 5}, {1, 3}});
    spline.GetContPntsOfClosedBS();
    ASSERT_EQ(spline.controlPnts.size(), 7U);
    for (int span = 3; span < 7; ++span)
        EXPECT_THAT(spline.GetdeBoorValue(span, spline.nodeVector[span + 1]), isAt(spline.dataPnts[span - 2]));
    // The last span, continued past 1, has to agree with the first span past 0. A kink would leave
    // an error of about 0.0001 times its size, far above 1e-8.
    EXPECT_THAT(spline.GetdeBoorValue(6, 1.0001), isAt(spline.GetdeBoorValue(3, 0.0001), 1e-8));
}

} // namespace
} // namespace OrvelSystem::Geometry
