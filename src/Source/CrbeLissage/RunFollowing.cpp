#include "Source/CrbeLissage/RunFollowing.h"

#include "Source/CrbeLissage/Distances.h"
#include "Source/CrbeLissage/SampledCurve.h"
#include "Source/Segment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace OrvelSystem::Geometry {
namespace {

/// Curve places measured for each step of the run, and at least this many.
constexpr int kPlacesPerStep = 3;
constexpr int kFewestPlaces = 24;
/// A smooth curve's direction at a point lies between those of its two chords; no more turn than this is counted.
constexpr double kSteepestTangent = 80.0 * std::numbers::pi / 180.0;
/// A step longer or shorter than this many times a neighbouring one lies where the spacing of plotted steps jumps.
constexpr double kSpacingJump = 2.0;
/// The steps of one flattened curve differ in length by no more than this, beyond which a step from a corner is longer
/// than the step beside it.
constexpr double kFlattenedStepSpread = 1.1;
/// Places at which a step at an end of the run is compared with the spline through the points.
constexpr int kSplinePlaces = 16;
/// Rounds in which those places are moved to their nearest places on the quadratic and the quadratic fitted again.
constexpr int kSplineRounds = 4;
/// Rounding of coordinates of some hundreds of centimetres.
constexpr double kRounding = 1e-9;

/// The turn of the run at point i, in radians, counter-clockwise positive.
double turnAt(PointRun run, std::size_t i)
{
    const Point2D in = *run[i] - *run[i - 1];
    const Point2D out = *run[i + 1] - *run[i];
    return std::atan2(in.cross(out), in.dot(out));
}

/// The same, no steeper than kSteepestTangent.
double signedTurn(PointRun run, std::size_t i)
{
    return std::clamp(turnAt(run, i), -kSteepestTangent, kSteepestTangent);
}

/// The turn of the run at point i, in radians and without sign; 0 at the ends, where the run gives none.
double unsignedTurn(PointRun run, std::size_t i)
{
    return i > 0 && i + 1 < run.size() ? std::abs(signedTurn(run, i)) : 0.0;
}

/// Whether the steps from points `step` and `other` differ in length by more than kSpacingJump times.
bool stepsJump(PointRun run, std::size_t step, std::size_t other)
{
    const double length = Distance(*run[step], *run[step + 1]);
    const double beside = Distance(*run[other], *run[other + 1]);
    return length > kSpacingJump * beside || beside > kSpacingJump * length;
}

} // namespace

bool spacingJumpsAt(PointRun run, std::size_t step)
{
    if (step + 1 >= run.size())
        return false;
    return (step > 0 && stepsJump(run, step, step - 1)) || (step + 2 < run.size() && stepsJump(run, step, step + 1));
}

bool spacingJumpsBothSides(PointRun run, std::size_t step)
{
    return step > 0 && step + 2 < run.size() && stepsJump(run, step, step - 1) && stepsJump(run, step, step + 1);
}

bool curvesFromCorner(PointRun run, std::size_t step, RunCorners corners)
{
    if (run.size() < 3)
        return true;
    const std::size_t last = run.size() - 1;
    if (step == 0 && corners.atStart)
        return Distance(*run[0], *run[1]) <= kFlattenedStepSpread * Distance(*run[1], *run[2]);
    if (step + 1 == last && corners.atEnd)
        return Distance(*run[last - 1], *run[last]) <= kFlattenedStepSpread * Distance(*run[last - 2], *run[last - 1]);
    return true;
}

namespace {

Point2D turnedBy(Point2D v, double radians)
{
    return {v.x * std::cos(radians) - v.y * std::sin(radians), v.x * std::sin(radians) + v.y * std::cos(radians)};
}

/// Half the height of the triangle that a segment of this length makes with two lines leaving its ends at these
/// angles to it; 0 where the lines do not meet on that side.
double halfTriangleHeight(double length, double atStart, double atEnd, double sineAtStart, double sineAtEnd)
{
    const double sum = std::sin(atStart + atEnd);
    return sum > 0.0 ? 0.5 * length * sineAtStart * sineAtEnd / sum : 0.0;
}

double halfTriangleHeight(double length, double atStart, double atEnd)
{
    const double sum = std::sin(atStart + atEnd);
    return sum > 0.0 ? 0.5 * length * std::sin(atStart) * std::sin(atEnd) / sum : 0.0;
}

/// How far a smooth curve may bulge from each segment: half the height of the triangle that the segment makes with
/// the tangents at its ends, each turned from the segment by no more than the run turns there. An end of the run
/// takes the turn of its neighbour.
std::vector<double> bulges(PointRun run)
{
    // Each turn and its sine serve the steps on both sides of it, which come one after the other: the latest is kept.
    struct Turn {
        std::size_t at;
        double angle;
        double sine;
    };
    std::optional<Turn> latest;
    const auto turnAt = [&](std::size_t i) {
        if (!latest || latest->at != i) {
            const double angle = unsignedTurn(run, i);
            latest = Turn{i, angle, std::sin(angle)};
        }
        return *latest;
    };
    const std::size_t last = run.size() - 1;
    std::vector<double> bulge(last, 0.0);
    for (std::size_t i = 0; i < last; ++i) {
        const Turn start = turnAt(i == 0 ? std::min<std::size_t>(1, last) : i);
        const Turn end = turnAt(i + 1 == last ? i : i + 1);
        bulge[i] = halfTriangleHeight(Distance(*run[i], *run[i + 1]), start.angle, end.angle, start.sine, end.sine);
    }
    return bulge;
}

class Allowance
{
public:
    Allowance(PointRun run, double reach, const FitTolerance& tolerance)
        : m_run(run), m_reach(reach),
          m_bulges(tolerance.between == Between::Steps ? std::vector<double>(lastIndex(run), 0.0) : bulges(run))
    {
        for (std::size_t step = 0; step < m_bulges.size(); ++step) {
            if (tolerance.between == Between::CurvedSteps &&
                (spacingJumpsAt(run, step) || !smoothStepControl(run, step) ||
                 !curvesFromCorner(run, step, tolerance.corners)))
                m_bulges[step] = 0.0;
            m_bulges[step] = std::min(m_bulges[step], tolerance.largestBulge);
        }
    }

    /// Whether p lies within reach of some segment. The places go along the curve as the segments go along the run, so
    /// the search starts at the segment found for the place before and goes on; each segment is looked at once.
    bool admits(Point2D p)
    {
        const auto segments = static_cast<std::ptrdiff_t>(m_bulges.size());
        return admitsAmong(p, m_near, segments) || admitsAmong(p, 0, m_near);
    }

private:
    bool admitsAmong(Point2D p, std::ptrdiff_t from, std::ptrdiff_t to)
    {
        for (std::ptrdiff_t i = from; i < to; ++i) {
            const auto index = static_cast<std::size_t>(i);
            const double reach = m_reach + m_bulges[index];
            if (squaredDistanceToSegment(p, *m_run[index], *m_run[index + 1]) <= reach * reach) {
                m_near = i;
                return true;
            }
        }
        return false;
    }

    PointRun m_run;
    double m_reach;
    std::vector<double> m_bulges;
    std::ptrdiff_t m_near = 0;
};

/// The points around a step that the spline through the run takes: its neighbours, or at an end of the run the inner
/// point reflected across that end.
std::array<Point2D, 4> splineNeighbours(PointRun whole, std::size_t step)
{
    const std::size_t last = whole.size() - 1;
    return {step == 0 ? 2.0 * *whole[0] - *whole[1] : *whole[step - 1], *whole[step], *whole[step + 1],
            step + 1 == last ? 2.0 * *whole[last] - *whole[last - 1] : *whole[step + 2]};
}

/// The place at `t`, between `t1` and `t2`, of the centripetal Catmull-Rom spline through a, b, c, d whose knots lie
/// at 0, t1, t2 and t3: on the segment from b to c.
Point2D splinePlace(const std::array<Point2D, 4>& p, const std::array<double, 4>& knot, double t)
{
    const auto mix = [](Point2D a, Point2D b, double from, double to, double at) {
        return to > from ? ((to - at) / (to - from)) * a + ((at - from) / (to - from)) * b : a;
    };
    const Point2D a1 = mix(p[0], p[1], knot[0], knot[1], t);
    const Point2D a2 = mix(p[1], p[2], knot[1], knot[2], t);
    const Point2D a3 = mix(p[2], p[3], knot[2], knot[3], t);
    const Point2D b1 = mix(a1, a2, knot[0], knot[2], t);
    const Point2D b2 = mix(a2, a3, knot[1], knot[3], t);
    return mix(b1, b2, knot[1], knot[2], t);
}

using StepPlaces = std::array<Point2D, kSplinePlaces - 1>;

/// The fractions of a step at which a curve over it is sampled.
std::array<double, kSplinePlaces - 1> stepFractions()
{
    std::array<double, kSplinePlaces - 1> at;
    for (std::size_t k = 0; k < at.size(); ++k)
        at[k] = static_cast<double>(k + 1) / kSplinePlaces;
    return at;
}

/// The quadratic over the step from b to c nearest to a curve over it sampled at stepFractions(), by least squares with
/// the step's ends held.
std::optional<Point2D> nearestQuadratic(Point2D b, Point2D c, const StepPlaces& places)
{
    std::array<double, kSplinePlaces - 1> at = stepFractions();
    Point2D control = midpoint(b, c);
    for (int round = 0;; ++round) {
        Point2D sum;
        double weight = 0.0;
        for (std::size_t k = 0; k < places.size(); ++k) {
            const double t = at[k], rest = 1.0 - t, middle = 2.0 * t * rest;
            sum += middle * (places[k] - rest * rest * b - t * t * c);
            weight += middle * middle;
        }
        control = (1.0 / weight) * sum;
        // The last fit is the one taken: its places are not moved again.
        if (round == kSplineRounds)
            break;
        // Each place takes the parameter of its nearest place on the quadratic, by one step of Newton's method.
        const Point2D first = 2.0 * (control - b), second = b - 2.0 * control + c;
        for (std::size_t k = 0; k < places.size(); ++k) {
            const double t = at[k];
            const Point2D miss = b + t * first + t * t * second - places[k];
            const Point2D tangent = first + 2.0 * t * second;
            const double slope = tangent.dot(tangent) + 2.0 * miss.dot(second);
            if (slope > 0.0)
                at[k] = std::clamp(t - miss.dot(tangent) / slope, 0.0, 1.0);
        }
    }
    return control.isFinite() ? std::optional(control) : std::nullopt;
}

/// The quadratic over the step from b to c nearest to the centripetal spline through a, b, c and d. A step at an end of
/// a run reflects its inner point across the run's end in place of a neighbour there: the spline leaves that end along
/// the step, as a seam drawn into a corner does, and bends only towards its inner point, which a curve through the
/// turns at both ends of the step would not.
std::optional<Point2D> cornerStepControl(Point2D a, Point2D b, Point2D c, Point2D d)
{
    std::array<double, 4> knot{0.0, 0.0, 0.0, 0.0};
    const std::array<Point2D, 4> p{a, b, c, d};
    for (std::size_t i = 1; i < 4; ++i)
        knot[i] = knot[i - 1] + std::sqrt(Distance(p[i - 1], p[i]));
    if (!(knot[2] > knot[1]))
        return std::nullopt;
    const std::array<double, kSplinePlaces - 1> at = stepFractions();
    StepPlaces places;
    for (std::size_t k = 0; k < places.size(); ++k)
        places[k] = splinePlace(p, knot, knot[1] + at[k] * (knot[2] - knot[1]));
    return nearestQuadratic(b, c, places);
}

/// How far the seam turns at point `at` of a run of design points, coming from the side away from `other`, the step's
/// other end: the turn between the step and the seam beside it. A step beside it much shorter than the step itself
/// (kShortStepShare) shows no direction of its own, as where the exporter writes one point twice a few hundredths of
/// a millimetre apart: the seam's direction there is the one to the vertex beyond. A point written twice in the same
/// place is a corner, and so is an end of the run: the curve leaves it along the step.
double seamTurnAt(PointRun run, std::size_t at, std::size_t other)
{
    const bool forwards = other > at;
    if (forwards ? at == 0 : at + 1 == run.size())
        return 0.0;
    const std::size_t next = forwards ? at - 1 : at + 1;
    if (!(Distance(*run[next], *run[at]) > 0.0))
        return 0.0;
    const double shortest = kShortStepShare * Distance(*run[at], *run[other]);
    std::size_t beside = next;
    while ((forwards ? beside > 0 : beside + 1 < run.size()) &&
           Distance(*run[beside], *run[forwards ? beside + 1 : beside - 1]) < shortest)
        beside = forwards ? beside - 1 : beside + 1;
    if (!(Distance(*run[beside], *run[at]) >= shortest))
        return 0.0;
    const Point2D in = forwards ? *run[at] - *run[beside] : *run[at] - *run[other];
    const Point2D out = forwards ? *run[other] - *run[at] : *run[beside] - *run[at];
    return std::atan2(in.cross(out), in.dot(out));
}

/// The exporter's curve over a step, as designStepControl follows it: it leaves each end of the step at half the turn
/// of the seam there, and along the step at an end of the run.
class DesignCurve
{
public:
    DesignCurve(PointRun run, std::size_t step)
        : m_start(*run[step]), m_chord(*run[step + 1] - *run[step]),
          m_slopeAtStart(std::tan(-0.5 * seamTurnAt(run, step, step + 1))),
          m_slopeAtEnd(std::tan(0.5 * seamTurnAt(run, step + 1, step)))
    {}

    /// The place at `u` along the step.
    Point2D at(double u) const
    {
        const double rest = 1.0 - u;
        const double height = m_slopeAtStart * u * rest * rest - m_slopeAtEnd * u * u * rest;
        return m_start + u * m_chord + height * Point2D(-m_chord.y, m_chord.x);
    }

private:
    Point2D m_start;
    Point2D m_chord;
    // The turns and their tangents are the same all along the step, so they are worked out once.
    double m_slopeAtStart;
    double m_slopeAtEnd;
};

} // namespace

std::optional<Point2D> designStepControl(PointRun run, std::size_t step)
{
    if (run.size() < 3 || step + 1 >= run.size() || !(Distance(*run[step], *run[step + 1]) > 0.0))
        return std::nullopt;
    const DesignCurve curve(run, step);
    const std::array<double, kSplinePlaces - 1> at = stepFractions();
    StepPlaces places;
    for (std::size_t k = 0; k < places.size(); ++k)
        places[k] = curve.at(at[k]);
    return nearestQuadratic(*run[step], *run[step + 1], places);
}

double designStepMiss(PointRun run, std::size_t step, const ExactDistance& toCurve)
{
    if (run.size() < 3 || step + 1 >= run.size() || !(Distance(*run[step], *run[step + 1]) > 0.0))
        return 0.0;
    const DesignCurve curve(run, step);
    double farthest = 0.0;
    for (const double u : stepFractions())
        farthest = std::max(farthest, toCurve(curve.at(u)));
    return farthest;
}

double runOut(Point2D start, Point2D control, Point2D end)
{
    const double length = Distance(start, end);
    if (!(length > 0.0))
        return 0.0;
    const double along = (control - start).dot(end - start) / length;
    if (along > length)
        return (along - length) * (along - length) / (2.0 * along - length);
    if (along < 0.0)
        return along * along / (length - 2.0 * along);
    return 0.0;
}

double stepSagitta(PointRun run, std::size_t step, RunCorners corners)
{
    if (run.size() < 3 || step + 1 >= run.size())
        return 0.0;
    const double length = Distance(*run[step], *run[step + 1]);
    const std::size_t last = run.size() - 1;
    const double atStart = 0.5 * (step == 0 ? unsignedTurn(run, 1) : unsignedTurn(run, step));
    const double atEnd = 0.5 * (step + 1 == last ? unsignedTurn(run, step) : unsignedTurn(run, step + 1));
    if ((step == 0 && corners.atStart) || (step + 1 == last && corners.atEnd))
        if (const std::optional<Point2D> control = smoothStepControl(run, step, corners))
            return 0.5 * Distance(midpoint(*run[step], *run[step + 1]), *control);
    return halfTriangleHeight(length, atStart, atEnd);
}

std::optional<Point2D> smoothStepControl(PointRun run, std::size_t step, RunCorners corners)
{
    if (run.size() < 3 || step + 1 >= run.size())
        return std::nullopt;
    const std::size_t last = run.size() - 1;
    const double atStart = 0.5 * turnAt(run, step == 0 ? 1 : step);
    const double atEnd = 0.5 * turnAt(run, step + 1 == last ? step : step + 1);
    // A run that turns more steeply than that at a point has a corner there, or folds back, and shows no curve.
    if (!(atStart * atEnd > 0.0) || std::max(std::abs(atStart), std::abs(atEnd)) > 0.5 * kSteepestTangent)
        return std::nullopt;
    // The tangents and the step make a triangle whose apex is the control point.
    const Point2D chord = *run[step + 1] - *run[step];
    const double reach = std::sin(std::abs(atEnd)) / std::sin(std::abs(atStart) + std::abs(atEnd));
    const Point2D control = *run[step] + reach * turnedBy(chord, -atStart);
    if (!control.isFinite())
        return std::nullopt;
    // Between much shorter steps the spline flattens a long one, which the arc through the turns does not; beside one
    // much shorter design step and one alike, the step lies along the spline as its other neighbour does.
    const bool betweenNeighbours = corners.alongSpline && step > 0 && step + 1 < last &&
                                   !(corners.flattened ? spacingJumpsAt(run, step) : spacingJumpsBothSides(run, step));
    if (!betweenNeighbours && !(step == 0 && corners.atStart) && !(step + 1 == last && corners.atEnd))
        return control;
    const std::array<Point2D, 4> p = splineNeighbours(run, step);
    return cornerStepControl(p[0], p[1], p[2], p[3]);
}

std::optional<GradedControl> smoothStepInEverySize(PointRun run, std::size_t step, std::size_t sizeCount,
                                                   RunCorners corners)
{
    const std::optional<Point2D> control = smoothStepControl(run, step, corners);
    if (!control)
        return std::nullopt;
    GradedControl graded{*control, {}};
    std::vector<Point> points(run.size());
    std::vector<Point*> moved;
    for (Point& point : points)
        moved.push_back(&point);
    for (std::size_t size = 0; size < sizeCount; ++size) {
        for (std::size_t i = 0; i < run.size(); ++i)
            points[i].moveTo(*run[i] + (run[i]->sizeOffsets.empty() ? Point2D() : run[i]->sizeOffsets.at(size)));
        const std::optional<Point2D> inSize = smoothStepControl(moved, step, corners);
        if (!inSize)
            return std::nullopt;
        graded.offsets.push_back(*inSize - *control);
    }
    return graded;
}

double largestMiss(PointRun run, Point2D control)
{
    if (run.size() < 3)
        return 0.0;
    const ExactDistance toCurve(*run.front(), control, *run.back());
    double miss = 0.0;
    for (const Point* point : run.subspan(1, run.size() - 2))
        miss = std::max(miss, toCurve(*point));
    return miss;
}

bool bendsBetterThanStep(PointRun run, Point2D control, double tolerance, double sagitta, Between between,
                         RunCorners corners)
{
    return run.size() >= 3 &&
           keepsToRun(
               run, control,
               {.line = tolerance, .points = std::min(sagitta, tolerance), .between = between, .corners = corners});
}

double largestBulge(PointRun run)
{
    if (run.size() < 3)
        return 0.0;
    const std::vector<double> bulge = bulges(run);
    return *std::ranges::max_element(bulge);
}

bool keepsToRun(PointRun run, Point2D control, const FitTolerance& tolerance)
{
    if (run.size() < 2 || !control.isFinite())
        return false;
    const Point2D start = *run.front();
    const Point2D end = *run.back();
    if (runOut(start, control, end) > kLargestRunOut)
        return false;
    if (run.size() == 2)
        return true;

    const ExactDistance toCurve(start, control, end);
    double reach = tolerance.line;
    for (const Point* point : run.subspan(1, run.size() - 2)) {
        const double miss = toCurve(*point);
        if (miss > tolerance.points)
            return false;
        reach = std::max(reach, miss);
    }
    Allowance allowance(run, reach + kRounding * (1.0 + std::abs(start.x) + std::abs(start.y)), tolerance);

    const int places = std::max(kFewestPlaces, kPlacesPerStep * lastIndex(run));
    for (int k = 1; k < places; ++k) {
        if (!allowance.admits(Bezier_Quadratique(k / static_cast<double>(places), start, control, end)))
            return false;
    }
    return true;
}

} // namespace OrvelSystem::Geometry
