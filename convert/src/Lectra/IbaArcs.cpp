/*
 * Replaces an arc through three points by points that are joined with chords. The turn direction
 * is found first, and a straight arc ends the work there, because the centres come from a division
 * by a cross product that is zero for points in line. Each half is then cut up about its own
 * centre, with the same direction and the same permitted sagitta.
 */
#include "Lectra/IbaArcs.h"

#include <cmath>
#include <complex>

namespace OrvelSystem::Converter {
namespace {

// Points are cut to whole units, so which side of a unit they fall on depends on this precision and this pi.
using Real = long double;
using Place = std::complex<Real>;
constexpr Real kPi = 3.1415926;

constexpr Real kFullTurn = 360;
constexpr Real kHalfTurn = 180;
constexpr Real kQuarterTurn = 90;
constexpr int kMostPieces = 128;
constexpr double kSagittaPerTolerance = 10.0;

enum class Direction { CounterClockwise = -1, Straight = 0, Clockwise = 1 };

Place placeOf(Point2D point)
{
    return {point.x, point.y};
}

Real withinOneTurn(Real degrees)
{
    return degrees < 0 ? degrees + kFullTurn : degrees;
}

Direction ibadata_get_circle_direction(Point2D start, Point2D middle, Point2D end, double straightTolerance)
{
    // The cross product divided by the length of the first chord is the distance of the end from
    // the line through start and middle. Testing for zero first also keeps a start equal to the
    // middle from dividing by zero.
    const double turn = (middle - start).cross(end - start);
    if (turn == 0.0 || std::abs(turn) / start.distance(middle) < straightTolerance)
        return Direction::Straight;
    return turn < 0.0 ? Direction::Clockwise : Direction::CounterClockwise;
}

/// The centres of the circles before and after the middle point. The three points must not be in line.
std::pair<Place, Place> ibadata_get_double_circle(Point2D start, Point2D middle, Point2D end)
{
    const Point2D back = start - middle;
    const Point2D ahead = end - middle;
    // Both centres lie on the line through the middle point at right angles to the chord from
    // start to end. For (0,0), (10,10) and (20,0) both are (10,0).
    const Place normal = placeOf((back - ahead).perpendicular());
    const auto centre = [&](Point2D chord) {
        return placeOf(middle) + chord.dot(chord) / Real{2.0 * back.cross(ahead)} * normal;
    };
    return {centre(back), centre(ahead)};
}

Real ibadata_clockwise_angle_difference(Place fromRadius, Place toRadius)
{
    const auto degrees = [](Place radius) { return withinOneTurn(std::arg(radius) * kHalfTurn / kPi); };
    // From 30 to 350 degrees the difference is -320, and one added turn makes it 40 clockwise.
    return withinOneTurn(degrees(fromRadius) - degrees(toRadius));
}

int ibadata_get_required_iterations(Real radius, Real sweep, Real sagitta)
{
    int pieces = sweep < kQuarterTurn ? 1 : static_cast<int>(std::ceil(sweep / kQuarterTurn));
    // The sagitta is the radius times one minus the cosine of half the chord's angle. Radius 100,
    // sweep 90 and a limit of 10 give 29.3 for one piece and 7.6 for two, so the result is 2. The
    // cap ends the loop when the limit is zero.
    while (pieces < kMostPieces && radius * (1 - std::cos(sweep / pieces * kPi / kFullTurn)) >= sagitta)
        ++pieces;
    return pieces;
}

std::vector<Point2D> subdivide(Point2D from, Point2D to, Place centre, Direction direction, double sagitta)
{
    if (sagitta > from.distance(to))
        return {};
    const Place radius = placeOf(from) - centre;
    const Real clockwise = ibadata_clockwise_angle_difference(radius, placeOf(to) - centre);
    const Real sweep = direction == Direction::Clockwise ? clockwise : kFullTurn - clockwise;
    const int pieces = ibadata_get_required_iterations(std::abs(radius), sweep, sagitta);

    std::vector<Point2D> points;
    for (int i = 1; i < pieces; ++i) {
        // The enum value sets the sign, so clockwise gives negative angles. The loop leaves out
        // both ends, which the caller already has.
        const Real degrees = -static_cast<int>(direction) * i * sweep / pieces;
        const Place place = centre + radius * std::polar(Real{1}, degrees * kPi / kHalfTurn);
        points.emplace_back(std::trunc(place.real()), std::trunc(place.imag()));
    }
    return points;
}

} // namespace

ArcPoints ibadata_create_interpolation(Point2D start, Point2D middle, Point2D end, const IbaTolerances& tolerances)
{
    const Direction direction = ibadata_get_circle_direction(start, middle, end, tolerances.straight_tolerance);
    if (direction == Direction::Straight)
        return {};
    const auto [firstCentre, secondCentre] = ibadata_get_double_circle(start, middle, end);
    const double sagitta = kSagittaPerTolerance * tolerances.arc_tolerance;
    return {subdivide(start, middle, firstCentre, direction, sagitta),
            subdivide(middle, end, secondCentre, direction, sagitta)};
}

} // namespace OrvelSystem::Converter
