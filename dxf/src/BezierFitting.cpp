#include "BezierFitting.h"

#include "Building/QuadraticFit.h"
#include "Source/CrbeLissage/ControlPoint.h"
#include "Source/CrbeLissage/Distances.h"
#include "Source/CrbeLissage/Parameters.h"
#include "Source/CrbeLissage/RunFollowing.h"
#include "Source/CrbeLissage/SampledCurve.h"
#include "Tolerances.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

using namespace Geometry;

constexpr int kNewtonSteps = 3;

struct AcceptedRun {
    PointRun run;
    Point2D control;
    std::vector<Point2D> controlOffsets;
    /// Whether the base geometry, and each size, follows a curve that it took over a longer run, which another size
    /// had to cut: such a part is a piece of that curve and keeps its bend.
    bool baseFollowsLonger = false;
    std::vector<bool> followsLonger = {};
};

/// One quadratic curve as it lies in one size.
struct Quadratic {
    Point2D start, control, end;

    Point2D at(double t) const
    {
        const double rest = 1.0 - t;
        return rest * rest * start + 2.0 * t * rest * control + t * t * end;
    }

    /// The same curve between two of its parameters: the control point is where the tangents there meet.
    Quadratic between(double from, double to) const
    {
        const Point2D meet =
            (1.0 - from) * (1.0 - to) * start + ((1.0 - from) * to + from * (1.0 - to)) * control + from * to * end;
        return {at(from), meet, at(to)};
    }

    /// The parameter of the curve's place nearest to p.
    double nearest(Point2D p) const
    {
        constexpr int kSamples = 64;
        double best = 0.0, least = std::numeric_limits<double>::infinity();
        for (int k = 0; k <= kSamples; ++k)
            if (const double apart = Distance(at(k / double(kSamples)), p); apart < least) {
                least = apart;
                best = k / double(kSamples);
            }
        const Point2D first = 2.0 * (control - start), second = start - 2.0 * control + end;
        for (int step = 0; step < kNewtonSteps; ++step) {
            const Point2D miss = at(best) - p;
            const Point2D tangent = first + 2.0 * best * second;
            const double slope = ProdScal(tangent, tangent) + 2.0 * ProdScal(miss, second);
            if (!(slope > 0.0))
                break;
            best = std::clamp(best - ProdScal(miss, tangent) / slope, 0.0, 1.0);
        }
        return best;
    }
};

/// A run still to be fitted, with the curve that the base geometry and each size took over the longer run it was cut
/// from, where they took one.
struct PendingRun {
    PointRun run;
    std::optional<Quadratic> base;
    std::vector<std::optional<Quadratic>> sizes;
};

/// The error is a mean over the points, so the more there are, the tighter it must be.
double toleranceFor(PointRun run)
{
    return run.size() >= 11 ? 1e-6 : run.size() >= 7 ? 2.5e-5 : 1e-4;
}

bool compareDist(Point2D end, Point2D p, double height)
{
    return height < kOvershootHeight && Distance(end, p) > kOvershootRatio * height;
}

/// True when p lies beyond an end of the chord ab and almost on its line: such a curve would run out and back.
bool vectorDistPoint2Line(Point2D a, Point2D b, Point2D p)
{
    const double height = std::abs(ProdVect(b - a, p - a)) / Distance(a, b);
    if (ProdScal(b - a, p - b) > 0.0)
        return compareDist(b, p, height);
    return ProdScal(a - b, p - a) > 0.0 && compareDist(a, p, height);
}

/// The vertex at which the spacing changes most.
std::optional<std::size_t> milestonePointIndex(PointRun run)
{
    std::optional<std::size_t> milestone;
    double greatest = 0.0;
    for (std::size_t i = 1; i + 1 < run.size(); ++i) {
        const auto [shorter, longer] = std::minmax({Distance(*run[i - 1], *run[i]), Distance(*run[i], *run[i + 1])});
        if (longer / shorter > greatest) {
            greatest = longer / shorter;
            milestone = i;
        }
    }
    return milestone;
}

std::size_t middleIndex(PointRun run)
{
    return (run.size() - 1) / 2;
}

/// The index at which a run must be cut; nothing when the estimated curve will do.
std::optional<std::size_t> splitCurve(PointRun run, const ControlEstimate& estimate)
{
    if (run.size() == 2)
        return std::nullopt;
    if (estimate.error > toleranceFor(run) || estimate.method == Methode_Moindres_Carres)
        return middleIndex(run);
    if (vectorDistPoint2Line(*run.front(), *run.back(), estimate.control))
        return milestonePointIndex(run).value_or(run.size() / 2);
    return std::nullopt;
}

/// The least-squares control point, at the parameters that the estimate gives the points.
Point2D PointControle(PointRun run, const ControlEstimate& estimate, double length)
{
    if (run.size() == 2)
        return chordMiddle(run);
    run.front()->t = 0.0;
    if (estimate.method == Methode_Sommet_Quadratique || estimate.method == Methode_Sommet_Bezier)
        Initialiser_t_Selon_Courbe(SampledCurve(*run.front(), estimate.control, *run.back()), run);
    else
        Initialiser_t_Selon_Points(run, length);
    const std::optional<Point2D> control = leastSquaresControl(run);
    return control && control->isFinite() ? *control : chordMiddle(run);
}

Point2D offsetIn(const Point& point, std::size_t size)
{
    return point.sizeOffsets.empty() ? Point2D() : point.sizeOffsets.at(size);
}

/// No limit on how far a curve may bulge between its points beyond what they show.
constexpr double kAnyBulge = std::numeric_limits<double>::infinity();

/// True when the curve over the run's ends misses one of its points, or leaves them between them or past an end.
/// Between two points it may bulge as a smooth curve through them would, but no more than `bulge`.
bool strays(PointRun run, Point2D control, double bulge = kAnyBulge)
{
    return !keepsToRun(run, control, {.line = kSizeReach, .points = kSizeReach, .largestBulge = bulge});
}

/// How far a size's curve over a part may bulge between its points: as far as the sample size's points show a curve
/// there, for the length of the part in that size. Where the sample size draws the part straight, no size bulges.
class SampleBulge
{
public:
    /// The sample size's points are measured once for all the sizes.
    explicit SampleBulge(PointRun sample) : m_length(Longueur_Du_Chemin(sample))
    {
        if (m_length > 0.0)
            m_largest = largestBulge(sample);
    }

    double in(PointRun size) const
    {
        return m_length > 0.0 ? m_largest * Longueur_Du_Chemin(size) / m_length : kAnyBulge;
    }

private:
    double m_length;
    double m_largest = 0.0;
};

/// How often a size's own points are placed again on its curve and the curve fitted anew.
constexpr int kRefittingRounds = 64;

/// Points as they lie in one size, and the run over them. A part is fitted in one size after another, and each fills
/// the lists that the size before it filled, rather than making new ones.
class SizePoints
{
public:
    void clear() { m_points.clear(); }
    void add(Point2D position) { m_points.emplace_back(position); }
    const std::vector<Point>& points() const { return m_points; }

    /// The run over the points added; fitting it rewrites their parameters.
    PointRun run()
    {
        m_run.clear();
        for (Point& point : m_points)
            m_run.push_back(&point);
        return m_run;
    }

private:
    std::vector<Point> m_points;
    std::vector<Point*> m_run;
};

/// What each size draws of its own along the run being fitted.
struct DrawnSizes {
    PointRun run;
    const Building::SizeRuns& sizes;

    /// What a size draws of its own between the ends of a part of the run, put in `drawn`: the part's ends as they lie
    /// in that size, and the vertices of that size's own line between them. False where the size draws no line of its
    /// own under the run, as in a file graded by rules.
    bool of(PointRun part, std::size_t size, SizePoints& drawn) const
    {
        if (size >= sizes.size() || !sizes[size])
            return false;
        const Building::SizeRun& own = *sizes[size];
        const auto first = static_cast<std::size_t>(part.data() - run.data());
        const double lowest = own.places[first], highest = own.places[first + part.size() - 1];
        // A point drawn twice, or on an end, would leave the fit no parameter to tell the two apart.
        const Point2D last = *part.back() + offsetIn(*part.back(), size);
        drawn.clear();
        drawn.add(*part.front() + offsetIn(*part.front(), size));
        for (auto vertex = static_cast<std::size_t>(std::max(0.0, std::floor(lowest + kAtVertex) + 1.0));
             vertex < own.line.size() && static_cast<double>(vertex) < highest - kAtVertex; ++vertex)
            if (!own.line[vertex].equals(drawn.points().back(), kAtPartEnd) &&
                !own.line[vertex].equals(last, kAtPartEnd))
                drawn.add(own.line[vertex]);
        drawn.add(last);
        return true;
    }
};

/// Gives each point of the run the parameter of its nearest place on the curve over the run's ends, found by Newton's
/// method from the parameter it has.
void placeOnCurve(PointRun run, Point2D control)
{
    const Point2D start = *run.front(), end = *run.back();
    // B(t) = start + 2t(control - start) + t^2(start - 2 control + end).
    const Point2D first = 2.0 * (control - start), second = start - 2.0 * control + end;
    for (Point* point : run.subspan(1, run.size() - 2)) {
        double t = point->t;
        for (int step = 0; step < kNewtonSteps; ++step) {
            const Point2D miss = start + t * first + t * t * second - *point;
            const Point2D tangent = first + 2.0 * t * second;
            const double slope = ProdScal(tangent, tangent) + 2.0 * ProdScal(miss, second);
            if (!(slope > 0.0))
                break;
            t = std::clamp(t - ProdScal(miss, tangent) / slope, 0.0, 1.0);
        }
        point->t = t;
    }
}

/// The control point of the curve over a size's own points, placed as the sample size's is: by least squares with the
/// ends held, at the parameters that the estimate gives the points. Nothing when that curve strays from them.
std::optional<Point2D> ownControl(PointRun run, e_Type_Methode method, double bulge)
{
    if (run.size() == 2)
        return chordMiddle(run);
    const double length = Longueur_Du_Chemin(run);
    Point2D control = PointControle(run, unmeasuredEstimate(run, length, kSizeTolerance, method), length);
    // A size's points need not lie where the sample size's estimate puts its parameters, so the points are placed
    // again on the curve found and the fit repeated; each round brings the curve nearer to them, until it settles.
    for (int round = 0; round < kRefittingRounds; ++round) {
        placeOnCurve(run, control);
        const std::optional<Point2D> refitted = leastSquaresControl(run);
        if (!refitted || !refitted->isFinite())
            break;
        const bool settled = refitted->equals(control, kSettled);
        control = *refitted;
        if (settled)
            break;
    }
    if (strays(run, control, bulge))
        return std::nullopt;
    return control;
}

/// The mean of the squared distances of the run's points from the curve over its ends, as the fit's error counts.
double meanSquaredMiss(PointRun run, Point2D control)
{
    Initialiser_t_Selon_Points(run, Longueur_Du_Chemin(run));
    placeOnCurve(run, control);
    const Point2D start = *run.front(), end = *run.back();
    double sum = 0.0;
    for (const Point* point : run) {
        const double t = point->t, rest = 1.0 - t;
        const Point2D miss = rest * rest * start + 2.0 * t * rest * control + t * t * end - *point;
        sum += ProdScal(miss, miss);
    }
    return sum / static_cast<double>(run.size());
}

/// How far the control point moves when the run is fitted again as it lies in one size, shifted by its points'
/// offsets; nothing when that fit strays.
std::optional<Point2D> shiftedOffset(const AcceptedRun& part, const SampleBulge& sampleBulge, e_Type_Methode method,
                                     std::size_t size, SizePoints& graded)
{
    graded.clear();
    bool moves = false;
    for (const Point* point : part.run) {
        const Point2D offset = offsetIn(*point, size);
        moves = moves || !offset.equals({}, kEpsilon);
        graded.add(*point + offset);
    }
    if (!moves)
        return Point2D();
    const PointRun run = graded.run();
    const Point2D control = unmeasuredEstimate(run, Longueur_Du_Chemin(run), kSizeTolerance, method).control;
    if (!control.isFinite())
        return midpoint(offsetIn(*part.run.front(), size), offsetIn(*part.run.back(), size));
    if (run.size() > 2 && strays(run, control, sampleBulge.in(run)))
        return std::nullopt;
    return control - part.control;
}

/// Of a control point found otherwise and the one fitted to a size's own points, the one whose curve lies nearer to
/// them; the other one where it is as near, or where the fit to them strays.
std::optional<Point2D> nearerToOwnPoints(std::optional<Point2D> other, PointRun run, e_Type_Methode method,
                                         double bulge = kAnyBulge)
{
    const std::optional<Point2D> own = ownControl(run, method, bulge);
    // The other curve is judged only where it could be taken, which is not where the own one lies nearer.
    if (own && other && largestMiss(run, *own) < largestMiss(run, *other))
        return own;
    const bool otherKeeps = other && (run.size() == 2 || !strays(run, *other, bulge));
    if (otherKeeps)
        return other;
    return own;
}

/// How far the control point moves in one size; nothing when one curve will not do there. A size that the file draws
/// itself takes the curve that lies nearer to its own points, of the one fitted to them and the one fitted to the run
/// as it moves; a size graded by rules takes the latter.
std::optional<Point2D> controlOffset(const AcceptedRun& part, const SampleBulge& sampleBulge, e_Type_Methode method,
                                     std::size_t size, const DrawnSizes& drawnSizes, SizePoints& graded,
                                     SizePoints& drawn)
{
    const std::optional<Point2D> shifted = shiftedOffset(part, sampleBulge, method, size, graded);
    if (!drawnSizes.of(part.run, size, drawn))
        return shifted;
    const PointRun run = drawn.run();
    const double bulge = sampleBulge.in(run);
    if (!shifted && part.run.size() > 2) {
        // The run as it moves takes no one curve, so it is cut, unless the size's own points take one as closely as
        // the sample size's fit asks of its runs.
        const std::optional<Point2D> own = ownControl(run, method, bulge);
        if (!own || !(meanSquaredMiss(run, *own) <= toleranceFor(run)))
            return std::nullopt;
        return *own - part.control;
    }
    const std::optional<Point2D> control =
        nearerToOwnPoints(shifted ? std::optional<Point2D>(part.control + *shifted) : std::nullopt, run, method, bulge);
    if (!control)
        // A straight step cannot be cut further; it bends in that size only as far as its ends move.
        return part.run.size() > 2 ? std::nullopt : shifted;
    return *control - part.control;
}

/// How far the control point moves in each size, nothing for a size where one curve will not do; a size that follows
/// a longer curve takes its piece of it.
std::vector<std::optional<Point2D>> gradeControl(const AcceptedRun& part, e_Type_Methode method,
                                                 const PendingRun& pending, const DrawnSizes& drawnSizes)
{
    const SampleBulge sampleBulge(part.run);
    SizePoints graded, drawn;
    std::vector<std::optional<Point2D>> offsets;
    offsets.reserve(pending.sizes.size());
    for (std::size_t size = 0; size < pending.sizes.size(); ++size)
        offsets.push_back(pending.sizes[size]
                              ? std::optional(pending.sizes[size]->control - part.control)
                              : controlOffset(part, sampleBulge, method, size, drawnSizes, graded, drawn));
    return offsets;
}

/// The run with the line's vertex beyond each end where the seam goes on through that end, and where the run starts in
/// it.
struct SurroundedRun {
    PointRun points;
    std::size_t lead = 0;
    /// Where an end of the run is a plain point, the seam goes on past it but leaves it along the step.
    bool breaksAtStart = false;
    bool breaksAtEnd = false;
    /// Where an end of the run is a corner of design points, the exporter's curve leaves it along the step.
    bool cornerAtStart = false;
    bool cornerAtEnd = false;
    bool designPoints = false;
};

/// How far the curve from `start` over `control` strays from the seam over the step from `start` to `next`, where the
/// seam leaves `start` along `tangent`: a quarter of the step times the sine of the angle between the two.
double turnMiss(Point2D start, Point2D control, Point2D next, Point2D tangent)
{
    const Point2D leaves = control - start;
    const double lengths = std::sqrt(leaves.dot(leaves) * tangent.dot(tangent));
    if (!(lengths > 0.0))
        return 0.0;
    return 0.25 * Distance(start, next) * std::abs(leaves.cross(tangent)) / lengths;
}

/// True where the part's curve leaves one of its ends, at which the seam goes on past the part, at another angle than
/// the seam does by the turn that the point beyond shows, and the steps at that end can each follow the seam's turns
/// instead. The point beyond is the run's next one, or past an end of the run the line's vertex beyond it. At a corner
/// of design points the seam leaves along the step, which the curve must follow there too where that step is much
/// longer than the next: where the steps are alike, as along a flattened arc, a curve may leave the corner as the
/// points beyond bend.
bool missesTurnAtEnd(PointRun part, Point2D control, const SurroundedRun& around)
{
    if (part.size() < 3)
        return false;
    const auto first = static_cast<std::size_t>(part.data() - around.points.data());
    const std::size_t last = first + part.size() - 1;
    const auto turnAt = [&](std::size_t i) {
        const Point2D in = *around.points[i] - *around.points[i - 1];
        const Point2D out = *around.points[i + 1] - *around.points[i];
        return std::atan2(in.cross(out), in.dot(out));
    };
    const auto gentleAt = [&](std::size_t i) {
        return i == 0 || i + 1 >= around.points.size() || std::abs(turnAt(i)) <= kCornerTurn;
    };
    // Between design points a straight step follows the exporter's curve once cut apart, unless it is much longer or
    // shorter than both of its neighbours, or the seam has a corner at an end of it.
    const auto bendable = [&](std::size_t step) {
        return smoothStepControl(around.points, step).has_value() ||
               (around.designPoints && !spacingJumpsBothSides(around.points, step) && gentleAt(step) &&
                gentleAt(step + 1));
    };
    const auto turned = [](Point2D v, double radians) {
        return Point2D{v.x * std::cos(radians) - v.y * std::sin(radians),
                       v.x * std::sin(radians) + v.y * std::cos(radians)};
    };
    const bool cutsInSteps = part.size() == 3 ? bendable(first) && bendable(first + 1) : true;
    const bool breaksAtFirst = around.breaksAtStart && first == around.lead;
    const bool breaksAtLast = around.breaksAtEnd && last + 2 == around.points.size();
    const auto longFromCorner = [&](const Point& corner, const Point& next, const Point& after) {
        return Distance(corner, next) > kLongStepFromCorner * Distance(next, after) &&
               turnMiss(corner, control, next, next - corner) > kSizeReach;
    };
    if (first == 0 && around.cornerAtStart && longFromCorner(*part[0], *part[1], *part[2]))
        return true;
    if (last + 1 == around.points.size() && around.cornerAtEnd &&
        longFromCorner(*part.back(), *part[part.size() - 2], *part[part.size() - 3]))
        return true;
    if (first > 0) {
        const Point2D tangent = turned(*part[1] - *part[0], breaksAtFirst ? 0.0 : -0.5 * turnAt(first));
        if (cutsInSteps && bendable(first) && turnMiss(*part[0], control, *part[1], tangent) > kSizeReach)
            return true;
    }
    if (last + 1 < around.points.size()) {
        const Point2D tangent = turned(*part[part.size() - 2] - *part.back(), breaksAtLast ? 0.0 : 0.5 * turnAt(last));
        if (cutsInSteps && bendable(last - 1) &&
            turnMiss(*part.back(), control, *part[part.size() - 2], tangent) > kSizeReach)
            return true;
    }
    return false;
}

/// A run of design points as designStepControl takes it: with the line's vertex beyond an end where the seam goes on
/// smoothly through it, and without where its direction breaks at a plain point or a corner, where the exporter's
/// curve leaves the end along the step.
struct DesignRun {
    PointRun points;
};

/// True where the curve over the part strays from the exporter's curve between two of its design points farther than
/// a size may lie from its drawing (kSizeReach): a curve that passes near each of four or more points may still bow
/// the other way between two of them, where only the exporter's curve shows how the seam runs. Points that lie on one
/// quadratic show that curve, as three points always do.
bool leavesDesignCurve(PointRun part, Point2D control, const std::optional<DesignRun>& design)
{
    if (!design || part.size() < 4)
        return false;
    const auto first = static_cast<std::size_t>(part.data() - design->points.data());
    std::vector<Point> points;
    for (const Point* point : part)
        points.push_back(*point);
    if (const std::optional<Point2D> own = ownControl(runOf(points), Methode_Meilleure, kAnyBulge)) {
        const ExactDistance toOwn(*part.front(), *own, *part.back());
        if (std::ranges::all_of(part.subspan(1, part.size() - 2),
                                [&](const Point* point) { return toOwn(*point) <= kOnOneQuadratic; }))
            return false;
    }
    const ExactDistance toCurve(*part.front(), control, *part.back());
    for (std::size_t step = first; step + 1 < first + part.size(); ++step)
        if (designStepMiss(design->points, step, toCurve) > kSizeReach)
            return true;
    return false;
}

/// The parts of the run that one curve each can follow in every size, in order.
std::vector<AcceptedRun> testCurve(PointRun whole, std::size_t sizeCount, const SurroundedRun& around,
                                   const DrawnSizes& drawnSizes, const std::optional<DesignRun>& design)
{
    std::vector<AcceptedRun> accepted;
    std::vector<PendingRun> pending{{whole, std::nullopt, std::vector<std::optional<Quadratic>>(sizeCount)}};
    // Each cut leaves two shorter runs, so the fit ends: a step that cannot be cut further stays straight in every
    // size, as far as its ends move, whatever its points are. Where one size has to cut a run over which the others
    // take one curve, those others keep that curve: the point where the run is cut moves onto it, in those sizes
    // only, so that no size's curves depend on what another size draws.
    const auto cutAt = [&](PendingRun job, std::size_t index) {
        const PointRun run = job.run;
        if (run.size() <= 2) {
            AcceptedRun step{run, job.base ? job.base->control : midpoint(*run.front(), *run.back()), {}};
            step.baseFollowsLonger = job.base.has_value();
            step.controlOffsets.reserve(sizeCount);
            step.followsLonger.reserve(sizeCount);
            for (std::size_t size = 0; size < sizeCount; ++size) {
                const Point2D drawn =
                    midpoint(*run.front() + offsetIn(*run.front(), size), *run.back() + offsetIn(*run.back(), size));
                step.controlOffsets.push_back((job.sizes[size] ? job.sizes[size]->control : drawn) - step.control);
                step.followsLonger.push_back(job.sizes[size].has_value());
            }
            accepted.push_back(std::move(step));
            return;
        }
        index = std::clamp<std::size_t>(index, 1, run.size() - 2);
        Point& cut = *run[index];
        std::vector<Point2D> places;
        places.reserve(sizeCount);
        for (std::size_t size = 0; size < sizeCount; ++size)
            places.push_back(cut + offsetIn(cut, size));
        PendingRun first{run.first(index + 1), std::nullopt, std::vector<std::optional<Quadratic>>(sizeCount)};
        PendingRun second{run.subspan(index), std::nullopt, std::vector<std::optional<Quadratic>>(sizeCount)};
        const auto split = [&](const Quadratic& curve, Point2D drawn, std::optional<Quadratic>& before,
                               std::optional<Quadratic>& after) {
            const double t = curve.nearest(drawn);
            before = curve.between(0.0, t);
            after = curve.between(t, 1.0);
            return curve.at(t);
        };
        if (job.base)
            cut.moveTo(split(*job.base, cut, first.base, second.base));
        for (std::size_t size = 0; size < sizeCount; ++size)
            if (job.sizes[size])
                places[size] = split(*job.sizes[size], places[size], first.sizes[size], second.sizes[size]);
        if (cut.sizeOffsets.size() == sizeCount)
            for (std::size_t size = 0; size < sizeCount; ++size)
                cut.sizeOffsets[size] = places[size] - cut.position();
        pending.push_back(std::move(second));
        pending.push_back(std::move(first));
    };
    while (!pending.empty()) {
        PendingRun job = std::move(pending.back());
        pending.pop_back();
        const PointRun run = job.run;
        const double length = Longueur_Du_Chemin(run);
        const ControlEstimate estimate = Approximer_Pt_Controle(run, length, toleranceFor(run), Methode_Meilleure);
        AcceptedRun part{run, job.base ? job.base->control : Point2D(), {}};
        part.baseFollowsLonger = job.base.has_value();
        if (!job.base) {
            if (const std::optional<std::size_t> cut = splitCurve(run, estimate)) {
                cutAt(std::move(job), *cut);
                continue;
            }
            part.control = PointControle(run, estimate, length);
            // The curve is judged both ways: a run-out past an end, or a loop between points, is cut as an overshoot.
            if (!keepsToRun(run, part.control, {.line = std::sqrt(toleranceFor(run))})) {
                cutAt(std::move(job), milestonePointIndex(run).value_or(run.size() / 2));
                continue;
            }
            if (leavesDesignCurve(run, part.control, design)) {
                cutAt(std::move(job), middleIndex(run));
                continue;
            }
            if (missesTurnAtEnd(run, part.control, around)) {
                // The steps at that end follow the seam's turns once they are cut apart; see bendStraightSteps.
                cutAt(std::move(job), middleIndex(run));
                continue;
            }
        }
        const std::vector<std::optional<Point2D>> offsets = gradeControl(part, estimate.method, job, drawnSizes);
        if (std::ranges::all_of(offsets, [](const auto& offset) { return offset.has_value(); })) {
            part.controlOffsets.reserve(sizeCount);
            part.followsLonger.reserve(sizeCount);
            for (std::size_t size = 0; size < sizeCount; ++size) {
                part.controlOffsets.push_back(*offsets[size]);
                part.followsLonger.push_back(job.sizes[size].has_value());
            }
            accepted.push_back(std::move(part));
            continue;
        }
        // The sizes that take this curve keep it, and so does the base geometry.
        job.base = Quadratic{*run.front(), part.control, *run.back()};
        for (std::size_t size = 0; size < sizeCount; ++size)
            if (offsets[size] && !job.sizes[size])
                job.sizes[size] = Quadratic{*run.front() + offsetIn(*run.front(), size), part.control + *offsets[size],
                                            *run.back() + offsetIn(*run.back(), size)};
        cutAt(std::move(job), middleIndex(run));
    }
    return accepted;
}

/// The control point of a curve over `step` of the run in the base size and in each size, each size's worked out by
/// `controlOf` from that size's own points; where a size gives none, the curve's middle moves with the step's ends.
/// Nothing where the base size gives none, or one that `keeps` does not take: the sizes are then not worked out.
std::optional<GradedControl> stepControlInSizes(PointRun run, std::size_t step, std::size_t sizeCount,
                                                const std::function<std::optional<Point2D>(PointRun)>& controlOf,
                                                const std::function<bool(Point2D)>& keeps = {})
{
    const std::optional<Point2D> control = controlOf(run);
    if (!control || (keeps && !keeps(*control)))
        return std::nullopt;
    GradedControl graded{*control, {}};
    graded.offsets.reserve(sizeCount);
    // The same points are moved to each size in turn.
    std::vector<Point> points(run.size());
    const std::vector<Point*> moved = runOf(points);
    for (std::size_t size = 0; size < sizeCount; ++size) {
        for (std::size_t i = 0; i < run.size(); ++i)
            points[i].moveTo(*run[i] + offsetIn(*run[i], size));
        const std::optional<Point2D> inSize = controlOf(moved);
        graded.offsets.push_back(inSize ? *inSize - *control
                                        : midpoint(offsetIn(*run[step], size), offsetIn(*run[step + 1], size)));
    }
    return graded;
}

/// The smooth curve over the step in every size, where the sample size's points show one: a size whose own points
/// show none there, as where they turn one way before the step and the other way after it, keeps the sample size's bend
/// and moves it with the step's ends.
std::optional<GradedControl> smoothStepInSizes(PointRun whole, std::size_t step, std::size_t sizeCount,
                                               RunCorners corners)
{
    if (std::optional<GradedControl> inEverySize = smoothStepInEverySize(whole, step, sizeCount, corners))
        return inEverySize;
    return stepControlInSizes(whole, step, sizeCount,
                              [&](PointRun run) { return smoothStepControl(run, step, corners); });
}

/// The exporter's curve over a step between design points in every size, each size's from its own points; nothing
/// where the step has no length in the base size, or where `keeps` does not take the base size's curve.
std::optional<GradedControl> designStepInSizes(PointRun run, std::size_t step, std::size_t sizeCount,
                                               const std::function<bool(Point2D)>& keeps)
{
    return stepControlInSizes(
        run, step, sizeCount, [step](PointRun points) { return designStepControl(points, step); }, keeps);
}

/// Halving leaves a straight step of two points where a short run takes no one curve. Where the points around the
/// step show a curve that bows farther from it than the fit's tolerance, in every size, the step follows that curve:
/// it still passes through both of its points, and leaves and meets them as the run does. Between design points that
/// curve is the exporter's, which leaves a corner along the step, whatever the lengths of the steps beside it.
void bendStraightSteps(std::vector<AcceptedRun>& parts, PointRun whole, std::size_t sizeCount, RunCorners corners,
                       const DrawnSizes& drawnSizes, const std::optional<DesignRun>& design)
{
    for (AcceptedRun& part : parts) {
        if (part.run.size() != 2 ||
            (part.baseFollowsLonger && std::ranges::all_of(part.followsLonger, std::identity())))
            continue;
        std::optional<GradedControl> bent;
        const auto designStep = design ? static_cast<std::size_t>(part.run.data() - design->points.data()) : 0;
        if (design) {
            // A curve that bows no farther from the step than the fit's tolerance leaves it straight.
            bent = designStepInSizes(design->points, designStep, sizeCount, [&](Point2D control) {
                return 0.5 * Distance(midpoint(*part.run.front(), *part.run.back()), control) >
                       std::sqrt(toleranceFor(part.run));
            });
        } else {
            const auto step = static_cast<std::size_t>(part.run.data() - whole.data());
            if (stepSagitta(whole, step, corners) > std::sqrt(toleranceFor(part.run)))
                bent = smoothStepInSizes(whole, step, sizeCount, corners);
        }
        // Where the step stays straight in the base size, a size that draws a curve of its own over it still follows
        // that curve, or where one quadratic cannot, the exporter's curve through its design points.
        const bool straightInBase = !bent;
        std::optional<GradedControl> exporters;
        if (straightInBase) {
            bent = GradedControl{part.control, part.controlOffsets};
            if (design)
                exporters = designStepInSizes(design->points, designStep, sizeCount, {});
        }
        {
            // A size that draws points of its own over the step follows them rather than its neighbours' turns.
            SizePoints drawn;
            for (std::size_t size = 0; size < sizeCount; ++size)
                if (drawnSizes.of(part.run, size, drawn)) {
                    if (straightInBase && exporters && drawn.points().size() > 2)
                        bent->offsets[size] = exporters->control + exporters->offsets[size] - bent->control;
                    if (const std::optional<Point2D> control =
                            nearerToOwnPoints(bent->control + bent->offsets[size], drawn.run(), Methode_Meilleure))
                        bent->offsets[size] = *control - bent->control;
                }
            // What follows a longer curve keeps it.
            const Point2D base = part.baseFollowsLonger ? part.control : bent->control;
            for (std::size_t size = 0; size < sizeCount; ++size)
                part.controlOffsets[size] = (part.followsLonger[size] ? part.control + part.controlOffsets[size]
                                                                      : bent->control + bent->offsets[size]) -
                                            base;
            part.control = base;
        }
    }
}

/// A curve over a step between two points leaves neither end backwards, so that it neither runs on past an end nor
/// turns over between them, and its control point lies no farther from the chord than `kStepControlHeight` allows.
bool keepsToStep(Point2D start, Point2D control, Point2D end)
{
    const Point2D chord = end - start;
    const double length = Distance(start, end);
    if (!(length > 0.0))
        return Distance(start, control) <= kSizeReach;
    return ProdScal(control - start, chord) >= 0.0 && ProdScal(end - control, chord) >= 0.0 &&
           std::abs(ProdVect(chord, control - start)) / length <= kStepControlHeight * length + kSizeReach;
}

/// A step between two points whose curve, in a size that the file draws itself, runs on past an end, turns over or
/// bows too far (`keepsToStep`) keeps straight in that size, as far as its ends move, so that no other size changes.
/// The other curves have been held to each size's own points as they were fitted.
void straightenStrayingSteps(AcceptedRun& part, std::size_t sizeCount, const DrawnSizes& drawnSizes)
{
    if (part.run.size() != 2)
        return;
    SizePoints drawn;
    for (std::size_t size = 0; size < sizeCount && size < part.controlOffsets.size(); ++size) {
        if (!drawnSizes.of(part.run, size, drawn) || drawn.points().size() != 2)
            continue;
        const Point2D start = drawn.points().front(), end = drawn.points().back();
        Point2D& offset = part.controlOffsets[size];
        if (!keepsToStep(start, part.control + offset, end))
            offset = midpoint(start, end) - part.control;
    }
}

} // namespace

CurveChain createBezierCurve(const ContourPoint& start, const ContourPoint& end, PointRun run, std::size_t sizeCount,
                             const Building::RunSurroundings& around)
{
    CurveChain chain;
    ContourPoint from = start;
    // A run ends at a corner, or where the line goes on past its end almost as it comes; there the vertex beyond
    // shows how the seam turns through the end, in every size.
    std::vector<Point> beyond;
    for (const std::optional<Point>& point : {around.beforeStart, around.afterEnd})
        if (point)
            beyond.push_back(*point);
    std::vector<Point*> surrounded;
    if (around.beforeStart)
        surrounded.push_back(&beyond.front());
    surrounded.insert(surrounded.end(), run.begin(), run.end());
    if (around.afterEnd)
        surrounded.push_back(&beyond.back());
    const bool designPoints = std::ranges::none_of(run, [](const Point* point) { return point->fromValidationCurve; });
    const SurroundedRun whole{surrounded,
                              around.beforeStart ? 1U : 0U,
                              designPoints && around.beforeStart && run.front()->type == PointType::Plain,
                              designPoints && around.afterEnd && run.back()->type == PointType::Plain,
                              designPoints && !around.beforeStart && run.front()->type == PointType::Turn,
                              designPoints && !around.afterEnd && run.back()->type == PointType::Turn,
                              designPoints};
    const RunCorners corners{
        .atStart = !around.beforeStart && run.front()->type == PointType::Turn,
        .atEnd = !around.afterEnd && run.back()->type == PointType::Turn,
        .alongSpline = true,
        .flattened = std::ranges::any_of(run, [](const Point* point) { return point->fromValidationCurve; })};
    const PointRun fitted = whole.points.subspan(whole.lead, run.size());
    const DrawnSizes drawnSizes{fitted, around.drawnInSizes};
    // Design points show the exporter's curve between them: one that goes on smoothly through an end of the run where
    // that is a curve point, and leaves the end along the step where it is a plain point or a corner. Validation
    // curves are that curve already.
    std::optional<DesignRun> design;
    if (!corners.flattened) {
        const bool smoothStart = around.beforeStart && run.front()->type == PointType::Curve;
        const bool smoothEnd = around.afterEnd && run.back()->type == PointType::Curve;
        design = DesignRun{whole.points.subspan(smoothStart ? 0 : whole.lead,
                                                run.size() + (smoothStart ? whole.lead : 0) + (smoothEnd ? 1 : 0))};
    }
    std::vector<AcceptedRun> parts = testCurve(fitted, sizeCount, whole, drawnSizes, design);
    bendStraightSteps(parts, whole.points, sizeCount, corners, drawnSizes, design);
    for (AcceptedRun& part : parts) {
        straightenStrayingSteps(part, sizeCount, drawnSizes);
        const ContourPoint to =
            part.run.back() == run.back()
                ? end
                : chain.points.emplace_back(std::make_shared<OrvelPoint>(gradedPoint(*part.run.back())));
        chain.addCurve(from, to, part.control, std::move(part.controlOffsets));
        from = to;
    }
    return chain;
}

std::map<int, std::vector<Point>> mapTomap(const std::map<int, std::vector<Point*>>& runs)
{
    std::map<int, std::vector<Point>> chains;
    for (const auto& [key, run] : runs) {
        std::vector<Point>& points = chains[key];
        for (const PointRun stretch : vectorTomap(run)) {
            if (points.empty())
                points.push_back(*stretch.front());
            if (stretch.size() > 2)
                points.push_back(geoQuadricBezierFitting(stretch));
            points.push_back(*stretch.back());
        }
    }
    return chains;
}

} // namespace OrvelSystem::DXF
