/*
 * Checks curves against exact values worked out by hand, and edited outlines against the untouched
 * original. The curve tests share one parabola. The chain tests cut, refine, flatten and cross
 * pattern outlines, and the offset tests measure a parallel from the outline it came from, or
 * compare how many steps it takes on either side of a bend.
 */
#include "garmentry/geometry/Offset.h"
#include "support/Patterns.h"

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;

namespace {

/// y = x² from x = -1 to 1.
const Bezier kParabola{{-1, 1}, {1, 1}, Point2D(0, -1)};

} // namespace

TEST(Bezier, MeasuresAParabola)
{
    EXPECT_NEAR(kParabola.length(), std::sqrt(5.0) + std::asinh(2.0) / 2, 1e-9);
    // The chord y = 1 closes the arc, so the area is 2 - 2/3 = 4/3.
    EXPECT_NEAR(Chain{{kParabola}}.area(), 4.0 / 3, 1e-12);
    EXPECT_EQ(kParabola.bounds(), Rectangle(-1, 1, 0, 1));
    EXPECT_NEAR(kParabola.lengthTo(kParabola.parameterAt(0.7)), 0.7, 1e-12);
    // From high on the axis the apex is a local maximum of the distance, and the nearest place lies to the side.
    EXPECT_NEAR(std::abs(kParabola.pointAt(kParabola.nearest({0, 1})).x), std::sqrt(0.5), 1e-9);
}

TEST(Bezier, FindsCrossingsWithLinesAndCurves)
{
    // Along the curve x = 2t - 1, so y = 0.25 at x = -0.5 and 0.5 gives t = 0.25 and 0.75.
    EXPECT_THAT(kParabola.intersections(Line2D(0, {0, 0.25})),
                testing::Pointwise(testing::DoubleNear(1e-12), {0.25, 0.75}));
    EXPECT_THAT(kParabola.intersections(Line2D(0, {0, -1})), testing::IsEmpty());

    const Bezier upsideDown = kParabola.transformed(Transform2D::reflection(Line2D(0, {0, 0.25})));
    const auto crossings = kParabola.intersections(upsideDown);
    ASSERT_EQ(crossings.size(), 2U);
    EXPECT_THAT(kParabola.pointAt(crossings[1].first), isAt({0.5, 0.25}));
}

TEST(Chain, KeepsItsShapeWhenCutRefinedAndFlattened)
{
    const Chain whole = gradedBodice()->base().outline()->chain();
    Chain rejoined = whole.part(0.0, 70.0);
    EXPECT_NEAR(rejoined.length(), 70, 1e-9);
    rejoined.append(whole.part(70.0, whole.length()));
    rejoined.refineTo(20);
    EXPECT_NEAR(rejoined.signedArea(), whole.signedArea(), 1e-9);
    EXPECT_LT(deviation(whole, rejoined), 1e-9);

    const Chain flat = Chain::through(whole.flattened());
    for (double distance = 0; distance < whole.length(); distance += 0.37)
        EXPECT_LE(flat.distanceFrom(whole.pointAt(distance)), kFlatness);
}

TEST(Chain, CountsACrossingAtACornerOnce)
{
    const Chain square = gradedRectangle(10, 10)->base().outline()->chain();
    // Each corner on the diagonal belongs to two edges, so counting edge by edge would give 4.
    EXPECT_EQ(square.intersections(Line2D({0, 0}, {10, 10})).size(), 2U);
    EXPECT_TRUE(square.contains({5, 5}));
    EXPECT_FALSE(square.contains({11, 5}));
}

TEST(Offset, KeepsItsDistanceInsideACurvedOutline)
{
    const Chain outline = gradedBodice()->base().outline()->chain();
    const Chain inner = offsetChain(outline, 1.5, true);
    for (const Point2D point : inner.flattened()) {
        EXPECT_NEAR(outline.distanceFrom(point), 1.5, 0.005);
        // The distance has no sign: a parallel on the outer side would pass the check above.
        EXPECT_TRUE(outline.contains(point));
    }
    EXPECT_EQ(inner.start(), inner.end());
}

TEST(Offset, BeyondACurvesCentreNeedsNoMoreEdgesThanOutsideIt)
{
    // Otherwise each parallel of a parallel would multiply the edges, until the tool hangs.
    const Bezier bend{{0, 0}, {4, 4}, Point2D(4, 0)};
    // The bend's radius of curvature runs from 8 at its ends down to about 2.83 in the middle, so
    // 50 is far beyond its centre.
    EXPECT_LE(offsetSteps(bend, 50), offsetSteps(bend, -50));
}
