/*
 * Checks the plane geometry that the curve code rests on: points, segments, rings, triangles,
 * affine frames, the measures taken at a vertex and searches along a run. The cases are small
 * figures whose answers can be worked out by hand, often 3-4-5 triangles. Many sit just inside or
 * outside a tolerance, or on input without length, so they pin down where a function changes its
 * answer, falls back on another or raises.
 */
#include "TestRun.h"

#include "Source/CoordAffine.h"
#include "Source/Errors.h"
#include "Source/Geometries2D.h"
#include "Source/InfoPoint.h"
#include "Source/Rings.h"
#include "Source/Triangle.h"

#include <boost/exception/get_error_info.hpp>

#include <numbers>

namespace OrvelSystem::Geometry {
namespace {

using std::numbers::pi;
using std::numbers::sqrt2;
using testing::ElementsAre;

TEST(ImportPoint, ScalingLeavesOffsetsAndAttributesAlone)
{
    Point point(10, 4);
    point.z = 3;
    point.sizeOffsets = {{1, 1}};
    point *= 0.5;
    EXPECT_THAT(point, isAt({5, 2}));
    EXPECT_EQ(point.z, 3);
    // The test never sets the angle, so 720 is the value a new point starts with.
    EXPECT_EQ(point.angle, 720);
    EXPECT_THAT(point.sizeOffsets, ElementsAre(Point2D(1, 1)));
}

TEST(ImportPoint, PositionTestsAreRelativeOrAbsolute)
{
    EXPECT_TRUE(isSamePos({1, 2}, {1 + 1e-13, 2}));
    // Without a tolerance the comparison is relative, and next to zero even 1e-300 is a
    // difference.
    EXPECT_FALSE(isSamePos({0, 0}, {1e-300, 0}));
    // A given tolerance applies to each axis and includes its bound: these points are 0.0141 apart
    // and still count as the same.
    EXPECT_TRUE(isSamePos({0, 0}, {0.01, 0.01}, 0.01));
    EXPECT_FALSE(isSamePos({0, 0}, {0.0100001, 0}, 0.01));
}

TEST(Assertion, CarriesItsMessageAndPlace)
{
    // The failing requirement must stay exactly two lines below this one, or the line stored in
    // the error no longer matches.
    const int line = __LINE__ + 2;
    try {
        ORVEL_REQUIRE(line < 0);
        FAIL();
    } catch (const NonFatalError& error) {
        EXPECT_STREQ(error.what(), "Invalid Operation");
        EXPECT_EQ(*boost::get_error_info<boost::throw_line>(error), line);
        // Only the end is compared, as the directory part of __FILE__ depends on how the compiler
        // is called.
        EXPECT_THAT(*boost::get_error_info<boost::throw_file>(error), testing::EndsWith("GeometryTest.cpp"));
    }
}

TEST(ImportSegment, TellsTheSideOfAPoint)
{
    const Segment rising({0, 0}, {2, 2});
    const Segment falling({0, 2}, {2, 0});
    // The ends differ by 0.000009 in x, little enough to be handled as vertical, so no point is
    // above or below it.
    const Segment vertical({0, 0}, {0.000009, 5});
    // Above and below refer to the endless line, but right also needs the point within the
    // segment's height: (9, 3) is below the rising line, yet not to its right, because the segment
    // stops at y = 2.
    const struct {
        Segment segment;
        Point2D point;
        bool above, below, right;
    } cases[] = {
        {rising, {2, 0}, false, true, true},
        {rising, {0, 2}, true, false, false},
        {rising, {9, 3}, false, true, false},
        {falling, {2, 1}, true, false, true},
        {vertical, {1, 2}, false, false, true},
        {vertical, {-1, 2}, false, false, false},
        {{{0, 1}, {5, 1}}, {9, 1}, false, false, false},
    };
    for (const auto& [segment, point, above, below, right] : cases) {
        SCOPED_TRACE(testing::Message() << segment.B << " " << point);
        EXPECT_EQ(segment.Point_Au_Dessus_Droite(point), above);
        EXPECT_EQ(segment.Point_Au_Dessous_Droite(point), below);
        EXPECT_EQ(segment.Point_A_Droite_Du_Segment(point), right);
    }
    EXPECT_EQ(vertical.Pente(), Segment::kVertical);
}

TEST(ImportSegment, MeasuresToItsNearestPoint)
{
    const Segment segment({0, 0, PointType::Notch}, {10, 0});
    Point foot;
    // Each point is 5 away, one from the inside of the segment and one from either end. The pair
    // nearest to A must come last, because the check of the type after the loop reads the foot it
    // leaves.
    for (const auto& [point, nearest] :
         {std::pair<Point2D, Point2D>{{5, 5}, {5, 0}}, {{14, 3}, {10, 0}}, {{-3, 4}, {0, 0}}}) {
        EXPECT_DOUBLE_EQ(segment.dist(point), 5);
        EXPECT_DOUBLE_EQ(segment.dist(point, foot), 5);
        EXPECT_THAT(foot, isAt(nearest));
    }
    EXPECT_EQ(foot.type, PointType::Notch);
    EXPECT_EQ(Segment({1, 1}, {1, 1}).dist({4, 5}, foot), 5);
    // The parameter is not clamped to the segment: -5 along a length of 10 gives -0.5.
    EXPECT_EQ(segment.Parametre({-5, 7}), -0.5F);
    // The tolerance is not a plain distance, as a point 0.001 away passes with 1e-5.
    EXPECT_TRUE(segment.Contient_Point({5, 0.001}, 1e-5));
    EXPECT_FALSE(segment.Contient_Point({5, 0.01}, 1e-5));
}

TEST(Rings, MeasureTheirAreaWhatTheyHoldAndHowFarAPointLies)
{
    // An L, counter-clockwise, given once closed and once open: the two are one ring.
    const std::vector<Point> open{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<Point> closed = open;
    closed.push_back(open.front());
    const std::vector<Point> clockwise(open.rbegin(), open.rend());
    for (const auto& ring : {open, closed}) {
        // The L covers 4 + 2 = 6, so twice its area is 12, positive because it runs
        // counter-clockwise.
        EXPECT_DOUBLE_EQ(doubleSignedArea(ring), 12);
        EXPECT_TRUE(insideRing({0.5, 2.5}, ring));
        EXPECT_FALSE(insideRing({2, 2}, ring)) << "in the L's notch";
        EXPECT_FALSE(insideRing({5, 0.5}, ring));
        EXPECT_DOUBLE_EQ(distanceToRing({2, 2}, ring), 1);
        EXPECT_DOUBLE_EQ(distanceToRing({-3, 7}, ring), 5);
    }
    EXPECT_DOUBLE_EQ(doubleSignedArea(clockwise), -12);
    EXPECT_TRUE(insideRing({3.5, 0.5}, clockwise));
    EXPECT_DOUBLE_EQ(distanceToRing({0, 1.5}, open), 0) << "on the closing edge";
    // Without the edge from (0, 3) back to (0, 0), the nearest part is the side at x = 1.
    EXPECT_DOUBLE_EQ(distanceToLine({0, 1.5}, open), 1) << "an open line has no closing edge";
    EXPECT_EQ(distanceToLine({0, 0}, {}), std::numeric_limits<double>::infinity());
    EXPECT_EQ(doubleSignedArea(std::vector<Point>{{1, 1}}), 0);
    EXPECT_THAT(nearestOnSegment({7, -2}, {0, 0}, {4, 0}), isAt({4, 0}));
    EXPECT_THAT(nearestOnSegment({2, 5}, {0, 0}, {4, 0}), isAt({2, 0}));
    EXPECT_THAT(nearestOnSegment({2, 5}, {1, 1}, {1, 1}), isAt({1, 1}));
    EXPECT_DOUBLE_EQ(distanceToSegment({2, 5}, {0, 0}, {4, 0}), 5);
}

TEST(ImportSegment, MovedAndScaledEndsAreFreshPoints)
{
    Segment segment({0, 0, PointType::Notch}, {3, 4});
    // The end moves out to 1e6 from A along the direction (0.6, 0.8).
    EXPECT_THAT(segment.Demi_Droite().B, isAt({6e5, 8e5}));
    EXPECT_THAT(segment.Droite().A, isAt({3 + 6e5, 4 + 8e5}));
    (segment += {1, 1}).Scale(3);
    // The move gives (1, 1) and (4, 5). Scaling by 3 about the middle (2.5, 3) gives (-2, -3) and
    // (7, 9), and the swap then makes (7, 9) the new A.
    segment.Permute_Points();
    EXPECT_THAT(segment.A, isAt({7, 9}));
    EXPECT_THAT(segment.Extremite_Proche({0, 0}), isAt({-2, -3}));
    EXPECT_EQ(segment.B.type, PointType::Plain);
}

TEST(Intersections, LinesMeetWithinTheirTolerances)
{
    // Two near-vertical lines are the same up to a gap between 0.000009 and 0.00002, while the
    // sloping pair still matches at 0.005 and parts at 0.007. A near-vertical line meets another
    // at its mean x, here 2.000002.
    const struct {
        Segment first, second;
        LineMeeting meeting;
        Point2D at;
    } cases[] = {
        {{{0, 0}, {1, 1}}, {{0, 4}, {4, 0}}, LineMeeting::OnePoint, {2, 2}},
        {{{2, 0}, {2.000004, 5}}, {{0, 1}, {2, 2}}, LineMeeting::OnePoint, {2.000002, 2.000001}},
        {{{0, 1}, {2, 2}}, {{4, 0}, {4, 5}}, LineMeeting::OnePoint, {4, 3}},
        {{{3, 0}, {3, 1}}, {{3.000009, 4}, {3.000009, 5}}, LineMeeting::SameLine, {}},
        {{{3, 0}, {3, 1}}, {{3.00002, 4}, {3.00002, 5}}, LineMeeting::None, {}},
        {{{0, 0}, {1, 1}}, {{0, 0.005}, {1, 1.005}}, LineMeeting::SameLine, {}},
        {{{0, 0}, {1, 1}}, {{0, 0.007}, {1, 1.007}}, LineMeeting::None, {}},
    };
    for (const auto& [first, second, meeting, at] : cases) {
        // A new point for each case shows that out stays at the origin unless the lines meet in
        // one point.
        Point out;
        EXPECT_EQ(Intersecte_Droites(first, second, out), meeting) << second.A;
        EXPECT_THAT(out, isAt(at));
    }
}

TEST(Intersections, SegmentsShareAPointAnOverlapOrNothing)
{
    const Segment base({0, 0}, {2, 0});
    EXPECT_THAT(Intersection(base, {{1, -1}, {1, 1}}), ElementsAre(isAt({1, 0})));
    EXPECT_THAT(Intersection(base, {{3, -1}, {3, 1}}), ElementsAre());
    EXPECT_THAT(Intersection(base, {{2, 0}, {5, 0}}), ElementsAre(isAt({2, 0})));
    // An overlap is given by its two ends, and their order does not follow the base: both this
    // case and the reversed segment below start with (2, 0).
    EXPECT_THAT(Intersection(base, {{1, 0}, {3, 0}}), ElementsAre(isAt({2, 0}), isAt({1, 0})));
    EXPECT_THAT(Intersection(base, {{2, 0}, {1, 0}}), ElementsAre(isAt({2, 0}), isAt({1, 0})));
    EXPECT_THAT(Intersection(base, {{-1, 0}, {3, 0}}), ElementsAre(isAt({0, 0}), isAt({2, 0})));
}

TEST(Angles, AreSignedCounterClockwiseAndNeedALength)
{
    const Segment east({0, 0}, {1, 0});
    EXPECT_DOUBLE_EQ(angle_signe(east, {{0, 0}, {0, 1e-9}}), pi / 2);
    EXPECT_DOUBLE_EQ(angle_signe(east, {{0, 0}, {0, -1}}), -pi / 2);
    // Opposite directions give plus pi, not minus pi.
    EXPECT_DOUBLE_EQ(angle_signe(east, {{0, 0}, {-1, 0}}), pi);
    EXPECT_THROW(Angle_Segments(east, {}), AssertionError);
}

TEST(ImportTriangle, HasItsRadiiAndCentre)
{
    const Triangle triangle({0, 0}, {4, 0}, {0, 3});
    // For sides 3, 4 and 5 the inner radius is (3 + 4 - 5) / 2 = 1 and the outer one is half the
    // longest side. The centre checked below is the mean of the corners, not the centre of either
    // circle.
    EXPECT_DOUBLE_EQ(triangle.Rayon_Inscrit(), 1);
    EXPECT_DOUBLE_EQ(triangle.Rayon_Circonscrit(), 2.5);
    EXPECT_THAT(triangle.Center(), isAt({4.0 / 3, 1}));
    EXPECT_THAT(triangle.Calc_Point2D({0.5, 0.5, 0}), isAt({2, 0}));
}

TEST(AffineFrame, ConvertsInSinglePrecision)
{
    const Segment base({1, 1}, {3, 1});
    // With true, coordinates keep their lengths; with false they are divided by the base length 2,
    // so (1, 4) becomes (0.5, 2). The comparisons are exact, so a change to double precision would
    // fail here.
    EXPECT_EQ(CoordAffine(base, true).Relative({1.1, 5}), Point2D(0.1F, 4));
    EXPECT_EQ(CoordAffine(base, false).Relative({2, 5}), Point2D(0.5, 2));
    EXPECT_EQ(CoordAffine({0, 0}, {1, 0}, {1, 1}).Relative({2, 1}), Point2D(1, 1.0000001192092896));
    // An axis without length is replaced by the other one turned a quarter clockwise: (0, 2) gives
    // (2, 0). The same happens below to a second axis in line with the first.
    EXPECT_EQ(CoordAffine({0, 0}, {0, 0}, {0, 2}).Axe_U, Point2D(2, 0));
    EXPECT_EQ(CoordAffine({0, 0}, {1, 0}, {3, 0}).Axe_V, Point2D(0, -1));
    // Here true means scaling, the reverse of the flag above. The point is 1 along and 1 to the
    // left of the base; the target is twice as long, so with true both become 2.
    EXPECT_THAT(Position_Relative({2, 2}, base, {{5, 5}, {5, 9}}, false), isAt({4, 6}));
    EXPECT_THAT(Position_Relative({2, 2}, base, {{5, 5}, {5, 9}}, true), isAt({3, 7}));
}

TEST(VertexInformation, DescribesALeftTurn)
{
    const Point previous(0, -1);
    const Point point(1, 0);
    const Point next(-1, 2);
    const InfoPoint info(&point, &previous, &next);
    // The run heads at 45 degrees and then at 135. The first angle has the opposite sign to its
    // heading, and a left turn is negative in Angle_Virage.
    EXPECT_NEAR(info.Angle_Precedent, -45, 1e-9);
    EXPECT_NEAR(info.Angle_Suivant, 135, 1e-9);
    EXPECT_NEAR(info.Angle_Virage, -90, 1e-9);
    EXPECT_NEAR(info.Angle_Virage_Normalise, 90, 1e-9);
    EXPECT_NEAR(info.Distance_Precedent, sqrt2, 1e-9);
    EXPECT_NEAR(info.Ratio_Distances, 2, 1e-9);
    EXPECT_NEAR(info.Distance_Corde, 4 / std::sqrt(10), 1e-9);
    EXPECT_NEAR(info.Angle_Corde, toDegrees(std::atan2(3, -1)), 1e-9);
    // This is one over the radius of the circle through the three points, 2 * sin(turn) / chord,
    // with a sine of 1 at 90 degrees.
    EXPECT_NEAR(info.Courbure, 2 / info.Longueur_Corde, 1e-9);
    EXPECT_NEAR(info.Pente_Precedent, 1, 1e-9);
}

TEST(VertexInformation, DegenerateVerticesRaiseOrGiveZero)
{
    const Point a(0, 0);
    const Point b(1, 0);
    EXPECT_THROW(InfoPoint(&b, &a, &a), AssertionError);
    EXPECT_THROW(InfoPoint(&b, &b, &a), AssertionError);
    EXPECT_THROW(InfoPoint(&b, nullptr, &b), AssertionError);
    // A missing next point gives an all-default result, even with the previous point on the
    // vertex, whereas a missing previous point raises.
    EXPECT_EQ(InfoPoint(&b, &b, nullptr), InfoPoint());
    // The three points are in line except for rounding. A result that is not a number would fail
    // the comparison too.
    for (int i = 1; i < 200; ++i) {
        const Point middle(0.1 * i, 0.07 * i);
        const Point far(0.1 * 201, 0.07 * 201);
        EXPECT_NEAR(InfoPoint(&middle, &a, &far).Courbure, 0, 1e-5);
    }
}

TEST(RunMeasures, FindPointsAndCrossings)
{
    const TestRun run{{0, 0}, {2, 0}, {2, 2}, {0, 0}};
    // The run ends where it starts, and the first match wins. A position that is not in the run
    // gives the last index, 3, with no error.
    EXPECT_EQ(AvoirIndex(run, {0, 0}), 0);
    EXPECT_EQ(AvoirIndex(run, {7, 7}), 3);
    EXPECT_EQ(Indice_Vecteur_Debut({1, -1}, run), 1);
    Point hit;
    EXPECT_FALSE(Intersection_Composante(run, {1, -1}, {1, 0.5}, hit)) << "the first segment is not tested";
    EXPECT_TRUE(Intersection_Composante(run, {1.5, 1}, {3, 1}, hit));
    EXPECT_THAT(hit, isAt({2, 1}));
    EXPECT_THROW(Longueur_Du_Chemin({}), std::out_of_range);

    const TestRun longRun(40001, [](double t) { return Point2D(40000 * t, 0); });
    // The expected index is above 32767, so it would not survive being kept in a signed 16-bit
    // integer.
    EXPECT_EQ(Indice_Vecteur_Debut({39000.2, 1}, longRun), 39000);
}

} // namespace
} // namespace OrvelSystem::Geometry
