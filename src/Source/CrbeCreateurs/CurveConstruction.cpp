/*
 * Fits a run by trying and cutting: repeated points are dropped, the run is cut into pieces, and
 * each piece is tried as one curve, then as local sections, then cut again. The fitting methods
 * call each other recursively and append to one shared list, which therefore follows the order of
 * acceptance. Unless the options keep to the steps, a last pass bends steps that are still
 * straight and may replace curves already in the list. Pieces are views of one array of point
 * pointers, which must outlive the construction.
 */
#include "Source/CrbeCreateurs/CurveConstruction.h"

#include "Source/CrbeCreateurs/CurveBuilding.h"
#include "Source/CrbeCreateurs/CurveGrading.h"
#include "Source/CrbeCreateurs/LocalSections.h"
#include "Source/CrbeCreateurs/PathIntersections.h"
#include "Source/CrbeLissage/RunFollowing.h"

#include <algorithm>
#include <limits>

namespace OrvelSystem::Geometry {
namespace {

constexpr std::size_t kLongRun = 11;

// Runs of three points or fewer are given up instead of being cut again, which helps to end the
// recursion between cutting and fitting.
bool canBeCut(PointRun run)
{
    return run.size() > 3;
}

/// A point that repeats the one before has no direction. The run keeps its own two ends, for their offsets.
std::vector<Point*> withoutRepeats(PointRun run)
{
    std::vector<Point*> distinct;
    distinct.reserve(run.size());
    for (Point* point : run) {
        if (distinct.empty() || !isSamePos(*point, *distinct.back(), kEpsilon))
            distinct.push_back(point);
    }
    if (distinct.size() > 1)
        distinct.back() = run.back();
    return distinct;
}

/// Adds the stretches between the sections found and after the last; not the one before the first.
void fillGaps(PointRun run, Indices bounds, Sections& sections)
{
    // Once sorted, the bounds are offered as neighbouring pairs, starting from the second. Bounds
    // 2, 5, 8 and 11 in a run that ends at 14 offer 5-8, 8-11 and 11-14, while 0-2 is left out.
    std::ranges::sort(bounds);
    bounds.push_back(lastIndex(run));
    for (std::size_t i = 2; i < bounds.size(); ++i)
        Ajouter_Sous_Section(run, bounds[i - 1], bounds[i], sections, true);
}

} // namespace

bool Traiter_Points_Inflexion(PointRun run, FittedCurves& curves, std::size_t sizeCount, const FittingOptions& options)
{
    // Clearing comes before the early return, so a run with fewer than two distinct points does
    // not leave the curves of an earlier call behind.
    curves.clear();
    const std::vector<Point*> distinct = withoutRepeats(run);
    if (distinct.size() < 2)
        return false;
    const Indices cuts = Contient_Points_Inflexion_test(Calculer_Valeurs(distinct), options.firstCut);
    const Sections pieces = cuts.empty() ? Sections(1, distinct) : Couper_Selon_Points_Inflexion(distinct, cuts);
    CurveConstruction construction(curves, sizeCount, options, distinct);
    construction.fitPieces(pieces);
    if (!options.keepToSteps)
        construction.bendStraightSteps(distinct);
    return !pieces.empty();
}

CurveConstruction::CurveConstruction(FittedCurves& curves, std::size_t sizeCount, const FittingOptions& options,
                                     PointRun whole)
    : m_curves(curves), m_sizeCount(sizeCount), m_options(options), m_whole(whole)
{}

// Compares addresses, not positions: an end counts as a corner only when the stretch is a view of
// the same array and starts or stops exactly where the whole run does. A copy of the points would
// report no corners.
RunCorners CurveConstruction::cornersOf(PointRun stretch) const
{
    if (m_whole.empty() || stretch.empty())
        return {};
    const auto isTurn = [](const Point* point) { return point->type == PointType::Turn; };
    return {.atStart = stretch.data() == m_whole.data() && isTurn(m_whole.front()),
            .atEnd = stretch.data() + stretch.size() == m_whole.data() + m_whole.size() && isTurn(m_whole.back())};
}

double CurveConstruction::toleranceFor(PointRun run) const
{
    return run.size() < kLongRun ? m_options.tolerance : m_options.longRunTolerance;
}

void CurveConstruction::fitPieces(const std::vector<PointRun>& pieces)
{
    for (const PointRun piece : pieces)
        Traiter_Liste_Points(piece, toleranceFor(piece));
}

void CurveConstruction::Traiter_Liste_Points(PointRun run, double tolerance)
{
    // The error is judged against the square of the tolerance, so a tolerance of 0.01 admits an
    // error of up to 0.0001.
    const Fit fit = Faire_Fits(run, tolerance);
    // Where the curve keeps to its points, one whose apex lies beyond them follows them too.
    if (fit.error <= tolerance * tolerance &&
        keepsToRun(run, fit.control, {.line = tolerance, .between = between(), .corners = cornersOf(run)})) {
        auto curve = Construire_La_Courbe1(run, fit.control);
        // A null curve, from a closed or folded run, ends the work on this piece just as a kept
        // one does. Only a curve that append refuses goes on to the local sections.
        if (!curve || append(std::move(curve), run, tolerance))
            return;
    }

    Sections sections;
    Indices bounds = Trouver_Sections_Locales(run, Calculer_Valeurs(run), Collecter_Intersections(run, fit.control),
                                              tolerance, sections);
    // The parts come back through fitPieces, which picks a tolerance by the size of each part; the
    // one passed in here is not handed on.
    if (sections.empty() && canBeCut(run)) {
        traiterPointsInflexion(run);
        return;
    }
    if (m_options.fillGaps)
        fillGaps(run, std::move(bounds), sections);
    Construire_Courbes_Locales(tolerance, fit.selonT, sections);
}

void CurveConstruction::traiterPointsInflexion(PointRun run)
{
    Indices cuts = peaksAndTurningChanges(Calculer_Valeurs(run));
    // There must be a cut, or the same run would come back whole and recurse without end. Seven
    // points are cut at index 3.
    if (cuts.empty())
        cuts.push_back(static_cast<int>(run.size() / 2));
    fitPieces(Couper_Selon_Points_Inflexion(run, cuts));
}

void CurveConstruction::Construire_Courbes_Locales(double tolerance, bool selonT, const std::vector<PointRun>& sections)
{
    for (const PointRun section : sections) {
        auto curve = Construire_Une_Courbe(tolerance, section, selonT, between(), cornersOf(section));
        if (curve && append(std::move(curve), section, tolerance))
            continue;
        if (canBeCut(section))
            traiterPointsInflexion(section);
    }
}

bool CurveConstruction::grade(OrvelCurve& curve, PointRun run, double tolerance) const
{
    if (m_sizeCount < 2)
        return true;
    // Grading must come first, because the check on the next line reads the offsets that it writes
    // to the control point.
    Grader_Cette_Courbe(run, &curve, tolerance, m_sizeCount, m_options.repeatsInSize);
    return keepsToRunInEverySize(run, curve, tolerance, m_options.repeatsInSize, between(), cornersOf(run));
}

bool CurveConstruction::append(std::unique_ptr<OrvelCurve> curve, PointRun run, double tolerance)
{
    if (!grade(*curve, run, tolerance))
        return false;
    m_curves.push_back(std::move(curve));
    return true;
}

void CurveConstruction::bendStraightSteps(PointRun run)
{
    // Which curve covers each step of the run; kNoCurve where the step is drawn straight.
    constexpr std::size_t kNoCurve = std::numeric_limits<std::size_t>::max();
    const std::size_t steps = run.size() - 1;
    std::vector<std::size_t> owner(steps, kNoCurve);
    std::vector<std::pair<int, int>> span(m_curves.size());
    const auto indexOf = [&](const OrvelPoint& end, int from) {
        for (int i = from; i <= lastIndex(run); ++i)
            if (isSamePos(*run[i], end.position()))
                return i;
        return -1;
    };
    // Spans count points and owners count steps: a curve over points 2 to 5 owns steps 2, 3 and 4.
    const auto cover = [&](std::size_t curve, int first, int last) {
        span[curve] = {first, last};
        for (int step = first; step < last; ++step)
            owner[step] = curve;
    };
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
        const int first = indexOf(*m_curves[c]->p1(), 0);
        // Searching for the second end after the first keeps a closed run from matching its own
        // start. If point 4 lies on point 0, a curve from 2 to 4 is still found as 2-4.
        const int last = first < 0 ? -1 : indexOf(*m_curves[c]->p2(), first + 1);
        if (last > first)
            cover(c, first, last);
    }

    // A step from an end of the run has a corner on one side, which shows no curve; nor does a plotted step much
    // longer or shorter than its neighbours. A step between two such steps has no curve beside it to follow either:
    // three long steps between two corners are a polygon, whatever they turn by.
    const auto straightOfItself = [&](std::size_t step) {
        return step == 0 || step + 1 == steps || spacingJumpsAt(run, step);
    };
    for (std::size_t step = 0; step < steps; ++step) {
        const bool drawnStraight = straightOfItself(step) || (step > 0 && step + 1 < steps &&
                                                              straightOfItself(step - 1) && straightOfItself(step + 1));
        // A sagitta of 0 cannot exceed a positive tolerance, so it makes the test below leave the
        // step straight.
        const double sagitta = m_options.straightWhereNoCurveShows && drawnStraight ? 0.0 : stepSagitta(run, step);
        if (owner[step] != kNoCurve || !(sagitta > m_options.tolerance))
            continue;
        const int s = static_cast<int>(step);
        // The curve before the step, or after it, takes the step in; or the step joins a straight neighbour.
        const std::size_t before = step > 0 ? owner[step - 1] : kNoCurve;
        const std::size_t after = step + 1 < steps ? owner[step + 1] : kNoCurve;
        // The tries are made in the order they are added, and the first that succeeds ends them.
        // For step 4, between a curve over points 1-4 and one over 5-8, they are 1-5 and then 4-8,
        // each replacing the curve that it extends.
        std::vector<std::pair<std::pair<int, int>, std::size_t>> tries;
        if (before != kNoCurve)
            tries.push_back({{span[before].first, s + 1}, before});
        if (after != kNoCurve)
            tries.push_back({{s, span[after].second}, after});
        if (step > 0 && before == kNoCurve)
            tries.push_back({{s - 1, s + 1}, kNoCurve});
        if (step + 1 < steps && after == kNoCurve)
            tries.push_back({{s, s + 2}, kNoCurve});
        for (const auto& [bounds, replaced] : tries) {
            const PointRun stretch = stretchOf(run, bounds.first, bounds.second);
            const double tolerance = toleranceFor(stretch);
            const Fit fit = Faire_Fits(stretch, tolerance);
            if (!bendsBetterThanStep(stretch, fit.control, tolerance, sagitta, between(), cornersOf(stretch)))
                continue;
            auto curve = Construire_La_Courbe1(stretch, fit.control);
            if (!curve || !grade(*curve, stretch, tolerance))
                continue;
            const std::size_t index = replaced == kNoCurve ? m_curves.size() : replaced;
            if (replaced == kNoCurve) {
                m_curves.push_back(std::move(curve));
                // The span list must grow together with the curves, because cover writes to it at
                // the new curve's index.
                span.emplace_back();
            } else {
                // Replacing in place keeps the other curve indices in `owner` valid. The new curve
                // spans all the steps of the old one as well as this one, so no step loses its
                // curve.
                m_curves[index] = std::move(curve);
            }
            cover(index, bounds.first, bounds.second);
            break;
        }
        if (owner[step] == kNoCurve) {
            // The last resort covers this one step alone, and later steps then see the new curve
            // as the one before them.
            if (auto curve = smoothStep(run, step)) {
                m_curves.push_back(std::move(curve));
                span.emplace_back();
                cover(m_curves.size() - 1, s, s + 1);
            }
        }
    }
}

std::unique_ptr<OrvelCurve> CurveConstruction::smoothStep(PointRun run, std::size_t step) const
{
    const bool graded =
        m_sizeCount >= 2 && std::ranges::any_of(run, [](const Point* point) { return !point->sizeOffsets.empty(); });
    const std::optional<GradedControl> control = smoothStepInEverySize(run, step, graded ? m_sizeCount : 0);
    if (!control)
        return nullptr;
    const int s = static_cast<int>(step);
    auto curve = Construire_La_Courbe1(stretchOf(run, s, s + 1), control->control);
    if (!curve)
        return nullptr;
    // Construire_La_Courbe1 ignores the control point it is given when the run has two points and
    // uses the middle of the chord, so the real one has to be set afterwards.
    curve->control()->setPosition(control->control);
    if (graded)
        curve->control()->offsets = control->offsets;
    return curve;
}

} // namespace OrvelSystem::Geometry
