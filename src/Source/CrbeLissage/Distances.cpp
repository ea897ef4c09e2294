/*
 * Measures how far points lie from a quadratic curve, or the curve's samples from a run of points,
 * and folds the distances into one figure. Both measurements over a whole run go through
 * aggregateUpTo, which hands each distance to an Aggregator and can stop early. Distances to the
 * curve itself come from ExactDistance, which solves a cubic with the help of cubeRoot, or uses
 * two segments where the curve is straight. The remaining functions work on the segments between
 * neighbouring samples or run points.
 */
#include "Source/CrbeLissage/Distances.h"

#include "Source/Segment.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <numbers>

namespace OrvelSystem::Geometry {
namespace {

constexpr double kFar = std::numeric_limits<double>::max();

/// Aggregates `distanceOf(i)` from `first` to `last`, until the result passes a positive bound.
template <typename DistanceOf>
double aggregateUpTo(double bound, int first, int last, Aggregator aggregate, const DistanceOf& distanceOf)
{
    // A bound of zero or less sets no limit of its own, but a result that overflows to infinity
    // still exceeds kFar and ends the loop.
    const double limit = bound > 0.0 ? bound : kFar;
    double accumulated = 0.0;
    // The test precedes each new distance, so the result that passed the limit is returned as it
    // stands, over part of the range. An empty range gives 0.
    for (int i = first; i <= last && !(accumulated > limit); ++i)
        accumulated = aggregate(distanceOf(i), accumulated);
    return accumulated;
}

// The index must stay below kSegments, because the sample after it is read too.
double squaredToSampleSegment(Point2D p, const SampledCurve& curve, int index)
{
    return squaredDistanceToSegment(p, curve.samples()[index], curve.samples()[index + 1]);
}

} // namespace

double cubeRoot(double x)
{
    constexpr int kMantissaBits = 52;
    constexpr std::uint64_t kExponentMask = 0x7FF;
    constexpr std::uint64_t kHalfExponent = 0x3FE; // of a value in [0.5, 1)
    constexpr int kExponentBias = 1023;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto exponentBits = bits >> kMantissaBits & kExponentMask;
    if (exponentBits == 0 || exponentBits == kExponentMask)
        return std::cbrt(x); // zero, subnormal, infinite or no number
    // x = m * 2^e with m in [0.5, 1), then the cube root of m by a polynomial refined once.
    const int e = static_cast<int>(exponentBits) - static_cast<int>(kHalfExponent);
    // The sign is cleared and the exponent replaced by that of [0.5, 1). For x = 8, m is 0.5 and e
    // is 4.
    const double m =
        std::bit_cast<double>((bits & ((std::uint64_t{1} << kMantissaBits) - 1)) | kHalfExponent << kMantissaBits);
    constexpr double kCbrt2 = 1.2599210498948731648;
    constexpr double kSquaredCbrt2 = 1.5874010519681994748;
    // Integer division and remainder truncate towards zero, so e % 3 runs from -2 to 2 and needs
    // five entries. For x = 0.125, m is 0.5 and e is -2: entry 0 gives about 0.7937 * 0.6300 =
    // 0.5, and the scale stays 1.
    constexpr std::array kThirdOfRest = {1.0 / kSquaredCbrt2, 1.0 / kCbrt2, 1.0, kCbrt2, kSquaredCbrt2};
    const double u = (0.354895765043919860 +
                      ((1.50819193781584896 +
                        ((-2.11499494167371287 +
                          ((2.44693122563534430 +
                            ((-1.83469277483613086 + (0.784932344976639262 - 0.145263899385486377 * m) * m) * m)) *
                           m)) *
                         m)) *
                       m));
    const double cubed = u * u * u;
    // The fraction is one step of Halley's method for u^3 = m; the table then supplies what e
    // leaves over after division by 3.
    const double root = u * (cubed + 2.0 * m) / (2.0 * cubed + m) * kThirdOfRest[2 + e % 3];
    // The cube root of a normal value is normal, so scaling by a power of two is exact.
    const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(e / 3 + kExponentBias) << kMantissaBits);
    return (x > 0.0 ? root : -root) * scale;
}

ExactDistance::ExactDistance(const SampledCurve& curve) : ExactDistance(curve.start(), curve.control(), curve.end()) {}

// With T the tangent and B the bend, the curve is start + 2tT + t^2 B. Setting (curve - p) . (T +
// tB) to zero and dividing by B . B gives the cubic's coefficients. Where B is zero those
// quotients are not finite, but m_straight is then set and squaredToBent, which reads them, is not
// called.
ExactDistance::ExactDistance(Point2D start, Point2D control, Point2D end)
    : m_start(start), m_control(control), m_end(end), m_tangent(m_control - m_start),
      m_bend(m_start - 2.0 * m_control + m_end), m_cubic(ProdScal(m_bend, m_bend)),
      m_quadratic(3.0 * ProdScal(m_tangent, m_bend) / m_cubic), m_thirdOfQuadratic(m_quadratic / 3.0),
      m_squaredQuadratic(m_quadratic * m_quadratic), m_nineQuadratic(9.0 * m_quadratic),
      m_twiceCubedQuadratic(2.0 * m_quadratic * m_quadratic * m_quadratic),
      m_twiceSquaredTangent(2.0 * ProdScal(m_tangent, m_tangent)),
      m_straight(Colineaire(m_control, m_start, m_end) || m_cubic <= kNoBend * kNoBend * ProdScal(m_tangent, m_tangent))
{}

double ExactDistance::squaredToStraight(Point2D p) const
{
    // The middle of the curve, unlike that of the chord, can lie beyond an end: for 0, 4 and 2 on
    // one line it is at 2.5.
    const Point2D middle = Bezier_Quadratique(0.5, m_start, m_control, m_end);
    return std::min(squaredDistanceToSegment(p, m_end, middle), squaredDistanceToSegment(p, m_start, middle));
}

double ExactDistance::squaredToBent(Point2D p) const
{
    // The terms that depend on the curve alone were worked out with it, in the same steps.
    const Point2D away = m_start - p;
    const double c = (m_twiceSquaredTangent + ProdScal(away, m_bend)) / m_cubic;
    const double d = ProdScal(m_tangent, away) / m_cubic;
    // Substituting t = s - b/3 removes the squared term and leaves s^3 + 3qs - 2r = 0, whose
    // discriminant tells one real root from three.
    const double q = (3.0 * c - m_squaredQuadratic) / 9.0;
    const double r = (m_nineQuadratic * c - 27.0 * d - m_twiceCubedQuadratic) / 54.0;
    const double discriminant = q * q * q + r * r;

    const auto squaredAt = [&](double shiftedRoot) {
        // Shifts the root back to t; a root outside the curve becomes the end on its side.
        const double t = std::clamp(shiftedRoot - m_thirdOfQuadratic, 0.0, 1.0);
        return squareDistancePoint(p, Bezier_Quadratique(t, m_start, m_control, m_end));
    };
    if (discriminant > 0.0) {
        // The two cube roots multiply to -q, so the larger one gives the other.
        const double root = cubeRoot(r + std::copysign(std::sqrt(discriminant), r));
        // Giving the square root the sign of r makes the two terms add up instead of cancelling,
        // so root is not zero and can divide.
        return squaredAt(root - q / root);
    }
    // Three real roots, two of which coincide when the discriminant is zero.
    const double radius = std::sqrt(std::max(-q, 0.0));
    const double angle = std::atan2(std::sqrt(std::abs(discriminant)), r) / 3.0;
    const double real = radius * std::cos(angle);
    // For q = -1 and r = 0, the radius is 1 and the angle 30 degrees, so real and spread are both
    // 0.866 and the roots are 1.732, -1.732 and 0. One of the three may be a farthest place, which
    // the minimum discards.
    const double spread = std::numbers::sqrt3 * radius * std::sin(angle);
    return std::min({squaredAt(2.0 * real), squaredAt(-real - spread), squaredAt(-real + spread)});
}

double Plus_Grande_Distance(double distance, double accumulated)
{
    return std::max(accumulated, distance);
}

// The result is a sum, not a mean: dividing is left to the caller, and a bound is compared with
// the sum.
double Somme_Carre_Distance(double distance, double accumulated)
{
    return distance * distance + accumulated;
}

double Calcule_Distance_Maximale_A_La_Courbe(const SampledCurve& curve, PointRun run, double bound, bool exact,
                                             Aggregator aggregate)
{
    // The run's two ends are left out, so a run of two points gives 0.
    if (!exact)
        return aggregateUpTo(bound, 1, lastIndex(run) - 1, aggregate,
                             [&](int i) { return Distance_Vecteur_A_Courbe2(*run[i], curve); });
    const ExactDistance toCurve(curve);
    return aggregateUpTo(bound, 1, lastIndex(run) - 1, aggregate, [&](int i) { return toCurve(*run[i]); });
}

// A run without a segment yields the largest double for each sample. Its square overflows to
// infinity, which is how such a fit shows up as failed when squares are summed.
double Calcule_Distance_Courbe_A_Liste(const SampledCurve& curve, PointRun run, double bound, Aggregator aggregate)
{
    return aggregateUpTo(bound, 1, SampledCurve::kSegments, aggregate,
                         [&](int k) { return Distance_Vecteur_A_Liste_Segments_Implicites(curve.samples()[k], run); });
}

// The curve's terms are worked out anew on each call; for many points, keep one ExactDistance
// instead.
double Distance_Vecteur_A_Courbe_Ideale(Point2D p, const SampledCurve& curve)
{
    return ExactDistance(curve)(p);
}

double Distance_Vecteur_A_Courbe2(Point2D p, const SampledCurve& curve)
{
    double best = std::numeric_limits<double>::infinity();
    for (int k = 0; k < SampledCurve::kSegments; ++k)
        best = std::min(best, squaredToSampleSegment(p, curve, k));
    return std::sqrt(best);
}

double Distance_Vecteur_A_Liste_Segments_Implicites(Point2D p, PointRun run)
{
    double best = kFar;
    for (int i = 0; i < lastIndex(run); ++i)
        best = std::min(best, Dist_Point_Segment_Grade(*run[i], *run[i + 1], p));
    return best;
}

double Dist_Point_Segment_Grade(Point2D a, Point2D b, Point2D p)
{
    return Distance_Vecteur_Segment(p, a, b);
}

double Distance_Vecteur_Segment(Point2D p, Point2D a, Point2D b)
{
    return std::sqrt(squaredDistanceToSegment(p, a, b));
}

bool Inclusivement_Entre(Point2D a, Point2D b, Point2D c)
{
    return detourThrough(a, c, b) <= kEpsilon;
}

int Trouver_Segment_Le_Plus_Proche(const SampledCurve& curve, Point2D p)
{
    int nearest = 0;
    double best = kFar;
    for (int k = 0; k < SampledCurve::kSegments; ++k) {
        const double squaredDistance = squaredToSampleSegment(p, curve, k);
        // With <=, a point nearest to a shared sample goes to the segment that starts there. If no
        // comparison holds, as with NaN distances, the index stays 0.
        if (squaredDistance <= best) {
            best = squaredDistance;
            nearest = k;
        }
    }
    return nearest;
}

} // namespace OrvelSystem::Geometry
