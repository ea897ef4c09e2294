#include "BezierFitting.h"

#include "Building/QuadraticFit.h"
#include "Source/CrbeLissage/ControlPoint.h"
#include "Source/CrbeLissage/Lissage.h"
#include "Source/CrbeLissage/Parameters.h"
#include "Source/CrbeLissage/RunFollowing.h"
#include "Source/CrbeLissage/SampledCurve.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

using namespace Geometry;

constexpr double kSizeTolerance = 1e-4;
/// In no size may a curve miss a point of its run by more than this, in centimetres.
constexpr double kLargestMiss = 0.1;

/// A control point overshoots when it lies within this of the chord's line, and that many times farther from its end.
constexpr double kOvershootHeight = 1.0;
constexpr double kOvershootRatio = 30.0;

struct AcceptedRun {
    PointRun run;
    Point2D control;
    std::vector<Point2D> controlOffsets;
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

/// True when the curve over the run's ends misses one of its points, or leaves them between them or past an end.
bool strays(PointRun run, Point2D control)
{
    return vectorDistPoint2Line(*run.front(), *run.back(), control) ||
           Lissage::Calcule_Distance_Effective_Entre_Courbe_Et_Liste(
               run, {*run.front(), control, *run.back()}, kLargestMiss, true, Fit_Max_Points_Courbe) > kLargestMiss ||
           !keepsToRun(run, control, std::sqrt(kSizeTolerance));
}

/// How far the control point moves when the run is fitted again as it lies in one size; nothing when that fit strays.
std::optional<Point2D> controlOffset(const AcceptedRun& part, e_Type_Methode method, std::size_t size)
{
    std::vector<Point> graded;
    bool moves = false;
    for (const Point* point : part.run) {
        const Point2D offset = offsetIn(*point, size);
        moves = moves || !offset.equals({}, kEpsilon);
        graded.push_back(*point + offset);
    }
    if (!moves)
        return Point2D();
    const std::vector<Point*> run = runOf(graded);
    const Point2D control = Approximer_Pt_Controle(run, Longueur_Du_Chemin(run), kSizeTolerance, method).control;
    if (!control.isFinite())
        return midpoint(offsetIn(*part.run.front(), size), offsetIn(*part.run.back(), size));
    if (run.size() > 2 && strays(run, control))
        return std::nullopt;
    return control - part.control;
}

/// Gives the control point its offsets. False when one curve will not do in some size.
bool gradeControl(AcceptedRun& part, e_Type_Methode method, std::size_t sizeCount)
{
    for (std::size_t size = 0; size < sizeCount; ++size) {
        const std::optional<Point2D> offset = controlOffset(part, method, size);
        if (!offset)
            return false;
        part.controlOffsets.push_back(*offset);
    }
    return true;
}

/// The parts of the run that one curve each can follow in every size, in order.
std::vector<AcceptedRun> testCurve(PointRun whole, std::size_t sizeCount)
{
    std::vector<AcceptedRun> accepted;
    std::vector<PointRun> pending{whole};
    const auto cutAt = [&](PointRun run, std::size_t index) {
        pending.push_back(run.subspan(index));
        pending.push_back(run.first(index + 1));
    };
    while (!pending.empty()) {
        const PointRun run = pending.back();
        pending.pop_back();
        const double length = Longueur_Du_Chemin(run);
        const ControlEstimate estimate = Approximer_Pt_Controle(run, length, toleranceFor(run), Methode_Meilleure);
        if (const std::optional<std::size_t> cut = splitCurve(run, estimate)) {
            cutAt(run, *cut);
            continue;
        }
        AcceptedRun part{run, PointControle(run, estimate, length), {}};
        // The curve is judged both ways: a run-out past an end, or a loop between points, is cut as an overshoot.
        if (!keepsToRun(run, part.control, std::sqrt(toleranceFor(run))))
            cutAt(run, milestonePointIndex(run).value_or(run.size() / 2));
        else if (gradeControl(part, estimate.method, sizeCount))
            accepted.push_back(std::move(part));
        else
            cutAt(run, middleIndex(run));
    }
    return accepted;
}

/// Halving leaves a straight step of two points where a short run takes no one curve. Where the points around the
/// step show a curve that bows farther from it than the fit's tolerance, in every size, the step follows that curve:
/// it still passes through both of its points, and leaves and meets them as the run does.
void bendStraightSteps(std::vector<AcceptedRun>& parts, PointRun whole, std::size_t sizeCount)
{
    for (AcceptedRun& part : parts) {
        if (part.run.size() != 2)
            continue;
        const auto step = static_cast<std::size_t>(part.run.data() - whole.data());
        if (!(stepSagitta(whole, step) > std::sqrt(toleranceFor(part.run))))
            continue;
        if (std::optional<GradedControl> bent = smoothStepInEverySize(whole, step, sizeCount)) {
            part.control = bent->control;
            part.controlOffsets = std::move(bent->offsets);
        }
    }
}

} // namespace

CurveChain createBezierCurve(const ContourPoint& start, const ContourPoint& end, PointRun run, std::size_t sizeCount)
{
    CurveChain chain;
    ContourPoint from = start;
    std::vector<AcceptedRun> parts = testCurve(run, sizeCount);
    bendStraightSteps(parts, run, sizeCount);
    for (AcceptedRun& part : parts) {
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
