/*
 * Fits one quadratic curve between the ends of a run and rates it. Each fit checks the request,
 * gives the points their parameters, solves for the control point and then measures the error,
 * either against the curve itself or against its samples. The parameters live in the run's points,
 * so the fits share state and their order matters: a fit can change what the next one starts from.
 * The combined functions solve once where both ratings would be of the same curve.
 */
#include "Source/CrbeLissage/Lissage.h"

#include "Source/CrbeLissage/ControlPoint.h"
#include "Source/CrbeLissage/Distances.h"
#include "Source/CrbeLissage/Parameters.h"
#include "Source/Errors.h"

namespace OrvelSystem::Geometry {
namespace {

// Has to come before the fits touch run.front(), which an empty run does not have.
void checkRequest(PointRun run, const FitRequest& request)
{
    ORVEL_REQUIRE(!run.empty() && !(request.length <= 0.0));
}

double thresholdOf(const FitRequest& request)
{
    return Determiner_Seuil_Tolerance(request.type, request.tolerance);
}

SampledCurve solveCurve(PointRun run, const FitRequest& request)
{
    // The parameters must be in place before the control point is computed, since
    // Calculer_Point_Controle receives nothing but the run.
    Initialisation_Des_Points(run, request.length, thresholdOf(request));
    return {*run.front(), Calculer_Point_Controle(run), *run.back()};
}

Fit judgeExactly(PointRun run, const SampledCurve& curve, const FitRequest& request)
{
    // The bound of 0 turns early stopping off, so the error covers the whole run.
    return {curve.control(),
            Lissage::Calcule_Distance_Effective_Entre_Courbe_Et_Liste(run, curve, 0.0, true, request.type)};
}

Fit judgeBySamples(PointRun run, const SampledCurve& curve, const FitRequest& request)
{
    Fit fit{.control = curve.control(),
            .error = Lissage::Calcule_Distance_Effective_Entre_Courbe_Et_Liste(run, curve, 0.0, false, request.type),
            .selonT = true};
    // Parameters are refined only after the error has been measured, so the returned control and
    // error belong to the parameters before refinement. A failed fit leaves them alone, and a
    // count of 0 still refines once.
    if (std::isinf(fit.error))
        fit.control = {Fit::kFailed, Fit::kFailed};
    else if (request.iterations < 0)
        fit.settled = request.type != Fit_Moyenne_Carres_Deux_Sens || fit.error <= thresholdOf(request);
    else
        Reevaluer_Ui(run, fit.control);
    return fit;
}

} // namespace

double Determiner_Seuil_Tolerance(e_Type_Fit_Courbe type, double tolerance)
{
    // Relies on the three mean types being numbered in a row, 4 to 6. A tolerance of 0.5 gives a
    // threshold of 0.25 for them and 0.5 for the others.
    const bool squared = type >= Fit_Moyenne_Carres_Points_Courbe && type <= Fit_Moyenne_Carres_Deux_Sens;
    return squared ? tolerance * tolerance : tolerance;
}

Fit Lissage::Fit_Courbe_Exploration(PointRun run, const FitRequest& request)
{
    checkRequest(run, request);
    return judgeExactly(run, solveCurve(run, request), request);
}

Fit Lissage::Fit_Courbe_Selon_t(PointRun run, const FitRequest& request)
{
    checkRequest(run, request);
    run.front()->t = 0.0;
    return judgeBySamples(run, solveCurve(run, request), request);
}

Fit Lissage::bestOfBoth(PointRun run, const FitRequest& request)
{
    checkRequest(run, request);
    // The two fits solve for different curves only when an earlier fit left the first point with a parameter
    // that has weight. Otherwise, as in every graded size, one solve serves both.
    const bool sameCurve = run.front()->t == 0.0 || run.front()->t == 1.0;
    // A first parameter of 1 becomes 0, as Fit_Courbe_Selon_t would set it before solving.
    if (sameCurve)
        run.front()->t = 0.0;
    const SampledCurve curve = solveCurve(run, request);
    const Fit explored = judgeExactly(run, curve, request);
    // The exact rating comes first because judgeBySamples may move the parameters, and
    // Fit_Courbe_Selon_t also solves again from a first parameter of 0.
    const Fit byParameter = sameCurve ? judgeBySamples(run, curve, request) : Fit_Courbe_Selon_t(run, request);
    return explored.error <= byParameter.error ? explored : byParameter;
}

std::optional<Point2D> Lissage::controlOfBestFit(PointRun run, const FitRequest& request)
{
    // Testing the control point alone would not do: kFailed is itself a finite number, so a failed
    // fit is recognised by its infinite error.
    const auto usable = [](const Fit& fit) {
        return fit.control.isFinite() && std::isfinite(fit.error) ? std::optional(fit.control) : std::nullopt;
    };
    checkRequest(run, request);
    // A first parameter with weight means two different curves, so both fits have to be made and
    // compared.
    if (!(run.front()->t == 0.0 || run.front()->t == 1.0))
        return usable(bestOfBoth(run, request));
    run.front()->t = 0.0;
    const SampledCurve curve = solveCurve(run, request);
    const Fit explored = judgeExactly(run, curve, request);
    // Both fits give the curve's own control point. Where the exact error is finite, so is the other over the same
    // finite curve and points, and whichever wins gives that point.
    if (std::isfinite(explored.error))
        return usable(explored);
    const Fit byParameter = judgeBySamples(run, curve, request);
    return usable(explored.error <= byParameter.error ? explored : byParameter);
}

// The bound is held against the raw sum, before the division. With bound 4, five points and inner
// distances of 1.5 each, measuring stops at 4.5 after two of the three, and the result is 4.5 / 5
// = 0.9.
double Lissage::Calcule_Distance_Effective_Entre_Courbe_Et_Liste(PointRun run, const SampledCurve& curve, double bound,
                                                                 bool exact, e_Type_Fit_Courbe type)
{
    const auto toCurve = [&](Aggregator aggregate) {
        return Calcule_Distance_Maximale_A_La_Courbe(curve, run, bound, exact, aggregate);
    };
    const auto toRun = [&](Aggregator aggregate) {
        return Calcule_Distance_Courbe_A_Liste(curve, run, bound, aggregate);
    };
    // The ends, which are not measured, count in both means.
    const auto meanToCurve = [&] { return toCurve(Somme_Carre_Distance) / static_cast<double>(run.size()); };
    const auto meanToRun = [&] { return toRun(Somme_Carre_Distance) / static_cast<double>(curve.samples().size()); };

    switch (type) {
    case Fit_Max_Points_Courbe:
        return toCurve(Plus_Grande_Distance);
    case Fit_Max_Courbe_Points:
        return toRun(Plus_Grande_Distance);
    case Fit_Max_Deux_Sens:
        // The bound applies to each direction separately, so one stopping early does not shorten
        // the other.
        return std::max(toRun(Plus_Grande_Distance), toCurve(Plus_Grande_Distance));
    case Fit_Moyenne_Carres_Points_Courbe:
        return meanToCurve();
    case Fit_Moyenne_Carres_Courbe_Points:
        return meanToRun();
    case Fit_Moyenne_Carres_Deux_Sens:
        return std::max(meanToCurve(), meanToRun());
    case Fit_Indefini:
        break;
    }
    // Reached by Fit_Indefini and by a value outside the enumeration.
    ORVEL_FAIL();
}

} // namespace OrvelSystem::Geometry
