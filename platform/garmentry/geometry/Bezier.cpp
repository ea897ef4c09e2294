/*
 * Evaluates, measures, splits and intersects edges that are quadratic curves, or straight lines
 * when they have no control point. Places on an edge are given by a parameter from 0 at its start
 * to 1 at its end. Questions that lead to a quadratic equation are solved directly by
 * rootsOnEdge(); arc length, nearest point and the crossing of two curves are refined by Newton's
 * method with a bounded number of steps. Crossings come as pairs of parameters, the first on the
 * edge that was asked.
 */
#include "garmentry/geometry/Bezier.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace OrvelSystem {
namespace {

constexpr double kParameterSlack = 1e-9;
constexpr int kMostFlatSteps = 1024;
constexpr int kMostIterations = 60;

Point2D velocity(const Bezier& edge, double t)
{
    // With the middle as control, a straight edge gets a constant velocity, so callers need no
    // case for it.
    const Point2D control = edge.controlOrMiddle();
    return lerp(control - edge.start, edge.end - control, t) * 2.0;
}

Point2D acceleration(const Bezier& edge)
{
    // The second derivative of a quadratic curve is the same at every parameter.
    return edge.control ? (edge.start + edge.end - *edge.control * 2.0) * 2.0 : Point2D();
}

bool isOnEdge(double t)
{
    // Rounding can put a root at an end just outside the edge. Callers clamp what passes here.
    return t >= -kParameterSlack && t <= 1.0 + kParameterSlack;
}

/// The roots of a t² + b t + c within [0, 1], ascending.
std::vector<double> rootsOnEdge(double a, double b, double c)
{
    std::vector<double> roots;
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return roots;

    // This form keeps its digits when the curve is almost straight.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    // For a straight edge `a` is 0: q / a is then infinite or not a number and fails isOnEdge(),
    // while c / q is the one root. With b = -4 and c = 2, q is 4 and the root 0.5. A double root
    // is kept once.
    for (const double t : {q / a, c / q}) {
        if (isOnEdge(t) && (roots.empty() || std::abs(t - roots.front()) > kParameterSlack))
            roots.push_back(std::clamp(t, 0.0, 1.0));
    }
    std::ranges::sort(roots);
    return roots;
}

/// Where a function that is negative at low and positive at high passes zero: Newton's method, kept in the bracket.
double rootBetween(double low, double high, double t, const auto& function, const auto& slope)
{
    for (int i = 0; i < kMostIterations; ++i) {
        // The bracket shrinks at every step, so the zero stays inside it.
        const double value = function(t);
        (value < 0.0 ? low : high) = t;
        const double next = t - value / slope(t);
        if (value == 0.0 || std::abs(next - t) < 1e-15)
            break;
        // A step that leaves the bracket, or is no number because the slope is zero, is replaced
        // by halving.
        t = next > low && next < high ? next : (low + high) / 2.0;
    }
    return t;
}

std::optional<std::pair<double, double>> refineCrossing(const Bezier& a, const Bezier& b, double s, double t)
{
    for (int i = 0; i < kMostIterations; ++i) {
        const Point2D gap = b.pointAt(t) - a.pointAt(s);
        if (gap.module() < 1e-11)
            break;
        // Zero where the two curves run parallel or one of them stands still; the step then has no
        // solution.
        const double determinant = velocity(a, s).cross(velocity(b, t));
        if (determinant == 0.0)
            break;
        // Held back until t is updated, since both steps must come from the same s and t.
        const double step = gap.cross(velocity(b, t)) / determinant;
        t += gap.cross(velocity(a, s)) / determinant;
        s += step;
    }
    // The iteration may run off an edge or stop early without meeting, so the result counts only
    // if both points really lie together.
    if (!isOnEdge(s) || !isOnEdge(t) || a.pointAt(s).distance(b.pointAt(t)) > kSamePlace)
        return std::nullopt;
    return std::pair(std::clamp(s, 0.0, 1.0), std::clamp(t, 0.0, 1.0));
}

std::vector<std::pair<double, double>> crossingsWithStraight(const Bezier& edge, const Bezier& straight)
{
    std::vector<std::pair<double, double>> crossings;
    const Point2D chord = straight.end - straight.start;
    // This meets the endless line through the straight edge. The projection onto the chord then
    // tells whether the place lies between its ends.
    for (const double s : edge.intersections(Line2D(straight.start, straight.end))) {
        const double t = (edge.pointAt(s) - straight.start).dot(chord) / chord.dot(chord);
        if (isOnEdge(t))
            crossings.emplace_back(s, std::clamp(t, 0.0, 1.0));
    }
    return crossings;
}

std::vector<std::pair<double, double>> crossingsOfCurves(const Bezier& a, const Bezier& b)
{
    constexpr int kStretches = 8;
    constexpr double kStep = 1.0 / kStretches;
    std::vector<std::pair<double, double>> crossings;
    for (int i = 0; i < kStretches; ++i) {
        // Pairs of stretches whose boxes stay apart are skipped. The others start from their
        // middles: stretches 3 and 5 give s = 0.4375 and t = 0.6875.
        const Rectangle box = a.part(i * kStep, (i + 1) * kStep).bounds().expanded(kSamePlace);
        for (int j = 0; j < kStretches; ++j) {
            if (!box.overlaps(b.part(j * kStep, (j + 1) * kStep).bounds()))
                continue;
            const auto found = refineCrossing(a, b, (i + 0.5) * kStep, (j + 0.5) * kStep);
            // Neighbouring stretches can lead to the same crossing. `found` is read here only
            // after it has been tested below.
            const auto isSame = [&](const auto& known) { return std::abs(known.first - found->first) < 1e-5; };
            if (found && std::ranges::none_of(crossings, isSame))
                crossings.push_back(*found);
        }
    }
    std::ranges::sort(crossings);
    return crossings;
}

} // namespace

Point2D Bezier::pointAt(double t) const
{
    // Gives the end itself, free of rounding, so that adjoining edges meet exactly.
    if (t == 1.0)
        return end;
    return control ? lerp(lerp(start, *control, t), lerp(*control, end, t), t) : lerp(start, end, t);
}

Point2D Bezier::tangentAt(double t) const
{
    const Point2D direction = velocity(*this, t);
    // The velocity vanishes at an end on which the control point lies; the direction of the chord
    // stands in for it there.
    return (direction.module() > kSamePlace ? direction : end - start).normalized();
}

double Bezier::lengthTo(double t) const
{
    if (!control)
        return start.distance(end) * t;

    // Five-point Gauss-Legendre on eight stretches: unlike the closed form it stays exact on almost straight curves.
    constexpr std::array<std::pair<double, double>, 5> kNodes{{{0.0, 0.5688888888888889},
                                                               {-0.5384693101056831, 0.4786286704993665},
                                                               {0.5384693101056831, 0.4786286704993665},
                                                               {-0.9061798459386640, 0.2369268850561891},
                                                               {0.9061798459386640, 0.2369268850561891}}};
    constexpr int kStretches = 8;
    // Half the width of a stretch, so (2 * i + 1) * half is the middle of stretch i and a node
    // shifts it by up to one half. For t = 1 the first middle is at 0.0625.
    const double half = t / kStretches / 2.0;
    double sum = 0.0;
    for (int i = 0; i < kStretches; ++i) {
        for (const auto& [node, weight] : kNodes)
            sum += weight * velocity(*this, (2 * i + 1 + node) * half).module();
    }
    return sum * half;
}

double Bezier::parameterAt(double distance) const
{
    const double whole = length();
    // This also settles an edge without length, which would otherwise be divided by below.
    if (distance <= 0.0 || distance >= whole)
        return distance <= 0.0 ? 0.0 : 1.0;
    if (!control)
        return distance / whole;
    // Length grows with the parameter and its slope is the speed, as rootBetween() needs. The
    // share of the length is the first guess.
    return rootBetween(
        0.0, 1.0, distance / whole, [&](double t) { return lengthTo(t) - distance; },
        [&](double t) { return velocity(*this, t).module(); });
}

double Bezier::nearest(Point2D point) const
{
    if (!control) {
        const Point2D chord = end - start;
        return chord.dot(chord) > 0.0 ? std::clamp((point - start).dot(chord) / chord.dot(chord), 0.0, 1.0) : 0.0;
    }

    // The distance has a minimum where this cubic rises through zero; between its turning points it does so once at
    // most.
    const auto approach = [&](double t) { return (pointAt(t) - point).dot(velocity(*this, t)); };
    // `approach` is position minus point, times velocity. Its derivative is the quadratic with the
    // three coefficients below, whose roots part the edge into stretches where `approach` only
    // rises or only falls.
    const Point2D v = velocity(*this, 0.0);
    const Point2D a = acceleration(*this);
    const double square = 1.5 * a.dot(a);
    const double linear = 3.0 * v.dot(a);
    const double constant = v.dot(v) + (start - point).dot(a);
    const auto slope = [&](double t) { return (square * t + linear) * t + constant; };

    std::vector<double> turns = rootsOnEdge(square, linear, constant);
    turns.push_back(1.0);
    // The nearest place may be an end, where `approach` need not be zero, so the better end is the
    // one to beat. On a tie the start wins.
    double best = point.distance(start) <= point.distance(end) ? 0.0 : 1.0;
    double low = 0.0;
    for (const double high : turns) {
        if (approach(low) <= 0.0 && approach(high) >= 0.0) {
            const double t = rootBetween(low, high, (low + high) / 2.0, approach, slope);
            if (point.distance(pointAt(t)) < point.distance(pointAt(best)))
                best = t;
        }
        low = high;
    }
    return best;
}

Rectangle Bezier::bounds() const
{
    Rectangle box(start, end);
    // A curve never leaves the triangle of its ends and control point, so with the control inside
    // the box there is nothing to add.
    if (!control || box.contains(*control))
        return box;
    const Point2D v = velocity(*this, 0.0);
    const Point2D a = acceleration(*this);
    // The curve turns back in x or y where that part of the velocity is zero. With x at 0, 4 and 0
    // this is t = 0.5, and the box reaches 2, not 4. Division by zero gives a value that fails the
    // test.
    for (const double t : {-v.x / a.x, -v.y / a.y}) {
        if (t > 0.0 && t < 1.0)
            box = box.united(pointAt(t));
    }
    return box;
}

Bezier Bezier::part(double from, double to) const
{
    Bezier result{pointAt(from), pointAt(to)};
    // Taking one step of the construction at `from` and the other at `to` gives the control point
    // of the part, so it follows the same curve exactly. From 0 to 1 it is the control itself.
    if (control)
        result.control = lerp(lerp(start, *control, from), lerp(*control, end, from), to);
    return result;
}

Bezier Bezier::transformed(const Transform2D& transform) const
{
    Bezier result{transform.map(start), transform.map(end)};
    if (control)
        result.control = transform.map(*control);
    return result;
}

std::vector<double> Bezier::intersections(const Line2D& line) const
{
    const double first = line.signedDistance(start);
    const double middle = line.signedDistance(controlOrMiddle());
    const double last = line.signedDistance(end);
    // An edge that lies along the line meets it everywhere, and is reported as having no
    // crossings.
    if (std::max({std::abs(first), std::abs(middle), std::abs(last)}) < kParameterSlack)
        return {};
    // The distance from the line is itself a quadratic in t. Distances 1, -1 and 1 give 4t² - 4t +
    // 1, whose single root 0.5 is where the curve touches the line.
    return control ? rootsOnEdge(first - 2.0 * middle + last, 2.0 * (middle - first), first)
                   : rootsOnEdge(0.0, last - first, first);
}

std::vector<std::pair<double, double>> Bezier::intersections(const Bezier& other) const
{
    if (!bounds().expanded(kSamePlace).overlaps(other.bounds()))
        return {};
    if (!other.control)
        return crossingsWithStraight(*this, other);
    if (control)
        return crossingsOfCurves(*this, other);

    // The straight edge has to be the second argument, so the pairs come out the wrong way round
    // and ordered by the other edge. Both are put right below.
    auto crossings = crossingsWithStraight(other, *this);
    for (auto& [here, there] : crossings)
        std::swap(here, there);
    std::ranges::sort(crossings);
    return crossings;
}

int Bezier::flatSteps(double tolerance) const
{
    // A chord over a step h strays from the curve by at most |acceleration| h² / 8. An
    // acceleration of 16 with a tolerance of 0.02 gives 10 steps. The tolerance must be above
    // zero; at the upper limit of steps it may be exceeded.
    const double steps = std::ceil(std::sqrt(acceleration(*this).module() / (8.0 * tolerance)));
    return std::clamp(roundToNearest(steps), 1, kMostFlatSteps);
}

} // namespace OrvelSystem
