/*
 * Finds a control point in one of two ways: from the run's apex, searched for in the frame of its
 * chord, or by least squares over the parameters stored in the points. The best-method search
 * tries both apex methods and then least squares, measures candidates against the run, and prefers
 * a flat curve once one fits. The apex methods share one chord frame per run, built on first use.
 * Least squares writes `t` into the points before it reads it, so it changes the run's points even
 * when another method wins.
 */
#include "Source/CrbeLissage/ControlPoint.h"

#include "Source/CoordAffine.h"
#include "Source/CrbeLissage/Lissage.h"
#include "Source/Errors.h"

#include <optional>
#include <vector>

namespace OrvelSystem::Geometry {
namespace {

/// Parameters come from single-precision projections, so a sum of squared weights below this is rounding noise.
constexpr double kNoWeight = 1e-14;

// Together these hold back least squares: a control point more than 6 to the right of the run,
// whose chord is over 98% of its path, is moved to 5 left of the run's rightmost point.
constexpr double kNearlyStraight = 0.98;
constexpr double kLargestOvershoot = 6.0;
constexpr double kOvershootSetBack = 5.0;

/// Keeps rounding from stopping a measurement that would have won.
constexpr double kBoundMargin = 1.000001;

/// Estimates whose bulges differ by less than this share of the chord are equally flat: an apex found on a parabola
/// is only as good as the parabola's solution, and rounding there must not choose.
constexpr double kSameBulge = 1e-6;

/// The run's points in the frame of its chord, which both apex methods walk.
struct ChordFrame {
    explicit ChordFrame(PointRun run) : chord(Segment(run.front()->position(), run.back()->position()), false)
    {
        places.reserve(run.size());
        for (const Point* point : run)
            places.push_back(chord.Relative(*point));
    }

    CoordAffine chord;
    std::vector<Point2D> places;
};

/// The control point that makes the curve pass through the run's apex at t = 1/2. The frame is made when first needed.
Point2D controlThroughApex(PointRun run, e_Type_Methode method, std::optional<ChordFrame>& frame)
{
    if (run.size() == 2)
        return chordMiddle(run);

    // Both steps take three consecutive points and judge the middle one, so sliding by one point
    // tests each inner point once.
    const auto step =
        method == Methode_Sommet_Quadratique ? Calculer_Sommet_Selon_Quadratique : Calculer_Sommet_Selon_Bezier;
    if (!frame)
        frame.emplace(run);
    ApexSearch search;
    Point2D previous = frame->places[0];
    Point2D current = frame->places[1];
    for (std::size_t i = 2; i < frame->places.size(); ++i) {
        const Point2D next = frame->places[i];
        step(previous, current, next, search);
        previous = current;
        current = next;
    }
    // At t = 1/2 the curve lies halfway between the control point and the chord's middle, hence
    // this inversion. Ends (0, 0) and (4, 0) with apex (2, 1) give control (2, 2).
    return 2.0 * frame->chord.Universelle(search.apex) - chordMiddle(run);
}

std::optional<Point2D> guardedLeastSquaresControl(PointRun run)
{
    std::optional<Point2D> control = leastSquaresControl(run);
    if (!control)
        return control;
    double right = 0.0;
    for (const Point* point : run)
        right = std::max(right, point->x);
    // The path is measured only after the overshoot test passes. Only x is changed; y keeps its
    // least-squares value.
    if (control->x > right + kLargestOvershoot &&
        Distance(*run.front(), *run.back()) / Longueur_Du_Chemin(run) > kNearlyStraight)
        control->x = right - kOvershootSetBack;
    return control;
}

/// The frame is shared by the estimates of one run, whose points stay where they are meanwhile.
std::optional<Point2D> estimateControl(PointRun run, e_Type_Methode method, double length,
                                       std::optional<ChordFrame>& frame)
{
    ORVEL_REQUIRE(run.size() >= 2);
    if (method == Methode_Moindres_Carres) {
        Initialiser_t_Selon_Points(run, length);
        return guardedLeastSquaresControl(run);
    }
    ORVEL_REQUIRE(method == Methode_Sommet_Quadratique || method == Methode_Sommet_Bezier);
    return controlThroughApex(run, method, frame);
}

/// Gives up, with a larger value, once the error is sure to pass `worstOfInterest`.
double errorOf(PointRun run, Point2D control, double worstOfInterest = 0.0)
{
    // The mean becomes a sum over the points: 0.5 over 10 points gives just over 5. While no
    // estimate exists the largest double overflows to infinity here, which no finite sum passes.
    const double bound = worstOfInterest * static_cast<double>(run.size()) * kBoundMargin;
    return Lissage::Calcule_Distance_Effective_Entre_Courbe_Et_Liste(run, {*run.front(), control, *run.back()}, bound,
                                                                     true, Fit_Moyenne_Carres_Points_Courbe);
}

Point2D finiteOr(Point2D point, Point2D fallback)
{
    return point.isFinite() ? point : fallback;
}

} // namespace

ControlEstimate Approximer_Pt_Controle(PointRun run, double length, double tolerance, e_Type_Methode method)
{
    return method == Methode_Meilleure ? Approximer_Pt_Controle_Selon_Meilleure_Methode(run, length, tolerance)
                                       : Approximer_Pt_Controle_Selon_Une_Methode(run, method, length);
}

ControlEstimate Approximer_Pt_Controle_Selon_Meilleure_Methode(PointRun run, double length, double tolerance)
{
    ControlEstimate best;
    double bestBulge = std::numeric_limits<double>::max();
    // On a tie the earlier method stays, whose curve through the apex the importers keep where least squares is cut.
    const double tie = kSameBulge * std::max(1.0, Distance(*run.front(), *run.back()));
    std::optional<ChordFrame> frame;
    for (const e_Type_Methode method : {Methode_Sommet_Quadratique, Methode_Sommet_Bezier, Methode_Moindres_Carres}) {
        const std::optional<Point2D> control = estimateControl(run, method, length, frame);
        if (!control)
            continue;
        const double bulge = Distance(*control, chordMiddle(run));
        // Until an estimate fits, a smaller error wins; after that, a rival must be flatter and
        // also under the tolerance. With tolerance 1, errors 4, 0.5 and 0.8 and bulges 9, 6 and 3,
        // each estimate replaces the one before, and the third is returned despite its larger
        // error.
        const bool bestFits = best.error <= tolerance;
        if (bestFits && !(bulge < bestBulge - tie))
            continue;
        const double errorToBeat = bestFits ? tolerance : best.error;
        const double error = errorOf(run, *control, errorToBeat);
        if (error < errorToBeat) {
            best = {*control, error, method};
            // The zero matters when the error equals the tolerance: that estimate counts as
            // fitting, and no later bulge can be below it.
            bestBulge = error < tolerance ? bulge : 0.0;
        }
    }
    return best;
}

ControlEstimate Approximer_Pt_Controle_Selon_Une_Methode(PointRun run, e_Type_Methode method, double length)
{
    // The zero tolerance is not read for the three single methods.
    ControlEstimate estimate = unmeasuredEstimate(run, length, 0.0, method);
    estimate.error = errorOf(run, estimate.control);
    return estimate;
}

ControlEstimate unmeasuredEstimate(PointRun run, double length, double tolerance, e_Type_Methode method)
{
    if (method == Methode_Meilleure)
        return Approximer_Pt_Controle_Selon_Meilleure_Methode(run, length, tolerance);
    std::optional<ChordFrame> frame;
    // Where least squares has no solution, the chord's middle stands in, and `method` still names
    // the method asked for.
    return {.control = estimateControl(run, method, length, frame).value_or(chordMiddle(run)), .method = method};
}

void Calculer_Sommet_Selon_Quadratique(Point2D a, Point2D b, Point2D c, ApexSearch& search)
{
    const double height = std::abs(b.y);
    // Two points can be equally far from the chord; the parabola that reaches higher then decides.
    if (height == search.height) {
        const Point2D vertex = Maximum_Fct_Quadratique(a, b, c);
        if (std::abs(vertex.y) > std::abs(search.apex.y))
            search.apex = vertex;
    } else if (height > search.height) {
        const double alongA = std::abs(a.x);
        const double alongB = std::abs(b.x);
        const double alongC = std::abs(c.x);
        // A parabola y = f(x) needs x to advance through the three points. With x of 2, 5 and 4
        // the line turns back, so the middle point itself is the apex.
        const bool foldsBack = alongA < alongC && (alongB < alongA || alongC < alongB);
        search = {height, foldsBack ? b : Maximum_Fct_Quadratique(a, b, c)};
    }
}

void Calculer_Sommet_Selon_Bezier(Point2D a, Point2D b, Point2D c, ApexSearch& search)
{
    if (!(std::abs(b.y) > search.height))
        return;
    search.height = std::abs(b.y);
    // Evenly spaced points on a line would make the divisor below zero: heights 0, 1 and 2 give 0
    // - 4 + 4.
    if (Colineaire(a, b, c)) {
        search.apex = midpoint(a, c);
        return;
    }
    // This control makes the small curve pass through b at t = 1/2; `t` is then where its height
    // stops changing. Heights 0, 3 and 2 give a control height of 5, t = 0.625 and an apex at
    // 3.125, above b.
    const Point2D control = 2.0 * b - midpoint(a, c);
    const double t = (2.0 * a.y - 2.0 * control.y) / (2.0 * a.y - 4.0 * control.y + 2.0 * c.y);
    search.apex = finiteOr(Bezier_Quadratique(t, a, control, c), b);
}

Point2D Maximum_Fct_Quadratique(Point2D a, Point2D b, Point2D c)
{
    // Two points with the same x fit no function of x, and would bring zero divisors below.
    if (a.x == b.x || a.x == c.x || b.x == c.x)
        return midpoint(b, c);
    if (Colineaire(a, b, c))
        return midpoint(a, c);

    // y = alpha x^2 + beta x + gamma
    const double squaresAB = a.x * a.x - b.x * b.x;
    const double squaresCB = c.x * c.x - b.x * b.x;
    // Subtracting b's equation from those of a and c removes gamma, and combining the two removes
    // alpha. Points (0, 0), (1, 3) and (4, 0) give beta 4, alpha -1 and gamma 0, so the vertex is
    // (2, 4).
    const double beta =
        ((b.y - c.y) * squaresAB + (a.y - b.y) * squaresCB) / ((b.x - c.x) * squaresAB - squaresCB * (b.x - a.x));
    const double alpha = ((b.x - a.x) * beta + a.y - b.y) / squaresAB;
    const double gamma = a.y - alpha * a.x * a.x - beta * a.x;
    return finiteOr({beta / (-2.0 * alpha), (4.0 * alpha * gamma - beta * beta) / (4.0 * alpha)}, b);
}

void Initialiser_t_Selon_Points(PointRun run, double length)
{
    double covered = 0.0;
    for (std::size_t i = 1; i < run.size(); ++i) {
        covered += Distance(*run[i - 1], *run[i]);
        // Chords of 3 and 1 with length 4 give 0.75 and 1. The last parameter is 1 only if
        // `length` is the run's own path length.
        run[i]->t = length > 0.0 ? covered / length : 0.0;
    }
}

std::optional<Point2D> leastSquaresControl(PointRun run)
{
    if (run.size() <= 2)
        return std::nullopt;
    double controlWeight = 0.0;
    double startWeight = 0.0;
    double endWeight = 0.0;
    Point2D pull;
    for (const Point* point : run) {
        const double t = point->t;
        const double rest = 1.0 - t;
        // The weight is zero at t = 0 and t = 1, so points there have no say in the control point.
        const double weight = 2.0 * t * rest;
        controlWeight += weight * weight;
        startWeight += rest * rest * weight;
        endWeight += t * t * weight;
        pull += weight * *point;
    }
    // Written as a negation so that NaN is turned away too. A run whose parameters are all 0 ends
    // here.
    if (!(controlWeight > kNoWeight))
        return std::nullopt;
    // Sets the derivative of the summed squared distances to zero. Ends (0, 0) and (4, 0) with (2,
    // 3) at t = 0.5 give (0.5, 1.5) / 0.25 = (2, 6).
    return (pull - startWeight * *run.front() - endWeight * *run.back()) / controlWeight;
}

Point2D Calculer_Point_Controle(PointRun run)
{
    ORVEL_REQUIRE(!run.empty());
    // Uses the parameters as they stand, so they must be set beforehand, for instance by
    // Initialiser_t_Selon_Points.
    return guardedLeastSquaresControl(run).value_or(chordMiddle(run));
}

} // namespace OrvelSystem::Geometry
