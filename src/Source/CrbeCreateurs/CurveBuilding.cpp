/*
 * Builds curves from a run's first and last points and one control point, which comes from a
 * Lissage fit or, for two points, from the middle of the chord. Fitting comes first and building
 * second, and each curve gets end points of its own. A run of three points or more whose ends
 * coincide gives no curve.
 */
#include "Source/CrbeCreateurs/CurveBuilding.h"

#include "Source/CrbeLissage/RunFollowing.h"
#include "garmentry/model/OrvelPoint.h"

#include <optional>

namespace OrvelSystem::Geometry {
namespace {

/// Three points whose chord is no more than this share of their path fold back on themselves.
constexpr double kFoldedChord = 0.2;

bool isClosed(PointRun run)
{
    return isSamePos(*run.front(), *run.back());
}

std::shared_ptr<OrvelPoint> makeEnd(const Point& point)
{
    auto end = std::make_shared<OrvelPoint>(point.x, point.y, OrvelPoint::Category::Key);
    end->offsets = point.sizeOffsets;
    return end;
}

std::unique_ptr<OrvelCurve> makeCurve(const Point& first, Point2D control, const Point& last)
{
    auto curve = std::make_unique<OrvelCurve>(makeEnd(first), makeEnd(last));
    curve->control()->setPosition(control);
    // Calcule_Courbe is handed nothing but the curve, so its ends, its control point and its
    // internal points must be in place before the call.
    curve->Allouer_Points_Internes();
    Calcule_Courbe(curve.get());
    return curve;
}

/// The control point of a section, when one curve follows it. A curve that runs away from its points between
/// them or past its ends is no curve of the section, unless only its error is asked for.
std::optional<Point2D> fitSection(double tolerance, PointRun run, bool selonT, bool keepToRun,
                                  Between between = Between::SmoothCurve, RunCorners corners = {})
{
    // Two points need no fit and no tolerance test. This comes before the closed test, so two
    // points at one place still get a control point.
    if (run.size() == 2)
        return chordMiddle(run);
    const FitRequest request{.length = Longueur_Du_Chemin(run), .tolerance = tolerance};
    if (isClosed(run))
        return std::nullopt;
    const Fit fit = selonT ? Lissage::Fit_Courbe_Selon_t(run, request) : Lissage::Fit_Courbe_Exploration(run, request);
    if (fit.error < Determiner_Seuil_Tolerance(request.type, tolerance) &&
        (!keepToRun || keepsToRun(run, fit.control, {.line = tolerance, .between = between, .corners = corners})))
        return fit.control;
    return std::nullopt;
}

} // namespace

Fit Faire_Fits(PointRun run, double tolerance)
{
    return Lissage::bestOfBoth(run, {.length = Longueur_Du_Chemin(run), .tolerance = tolerance});
}

std::unique_ptr<OrvelCurve> Construire_La_Courbe1(PointRun run, Point2D control)
{
    if (run.size() == 2)
        return makeCurve(*run.front(), chordMiddle(run), *run.back());
    // The negated comparison makes a path without length, where the ratio is 0 / 0, count as
    // folded. Points at 0, 10 and 1 on a line give 1 / 19, about 0.05, which is folded; 0, 5 and
    // 10 give 1, which is not.
    const bool folded = run.size() == 3 && !(Distance(*run[0], *run[2]) / Longueur_Du_Chemin(run) > kFoldedChord);
    return folded || isClosed(run) ? nullptr : makeCurve(*run.front(), control, *run.back());
}

std::unique_ptr<OrvelCurve> Construire_Une_Courbe(double tolerance, PointRun run, bool selonT, Between between,
                                                  RunCorners corners)
{
    const std::optional<Point2D> control = fitSection(tolerance, run, selonT, true, between, corners);
    return control ? makeCurve(*run.front(), *control, *run.back()) : nullptr;
}

std::unique_ptr<OrvelCurve> Construire_La_Courbe(PointRun run, Point2D control)
{
    if (run.size() == 2 || isClosed(run))
        return nullptr;
    // Passing bare positions, not the run's points, is what leaves the ends without offsets.
    return makeCurve(run.front()->position(), control, run.back()->position());
}

bool Courbe_Deborde_Rect(PointRun run, double tolerance, bool selonT)
{
    // The test that the curve keeps to its run is switched off, since it could reject the very
    // curves looked for here. A run without a fit reports false, just like one that stays inside.
    const std::optional<Point2D> control = fitSection(tolerance, run, selonT, false);
    if (!control)
        return false;

    const auto [left, right] = std::ranges::minmax(run, {}, &Point::x);
    const auto [bottom, top] = std::ranges::minmax(run, {}, &Point::y);
    const Point2D low(left->x - tolerance, bottom->y - tolerance);
    const Point2D high(right->x + tolerance, top->y + tolerance);
    const SampledCurve trial(*run.front(), *control, *run.back());
    return std::ranges::any_of(trial.samples(),
                               [&](Point2D p) { return p.x < low.x || p.x > high.x || p.y < low.y || p.y > high.y; });
}

} // namespace OrvelSystem::Geometry
