// Fitting ("lissage" is smoothing): the control point of one curve over a run, and how well it follows.
#pragma once

#include "Source/CrbeLissage/SampledCurve.h"
#include "Source/Run.h"

#include <limits>
#include <optional>

namespace OrvelSystem::Geometry {

/// How the error of a fit is measured: from the points to the curve, from the curve to the points, or both ways.
enum e_Type_Fit_Courbe : int {
    Fit_Indefini = 0,
    Fit_Max_Points_Courbe = 1, ///< the three "Max" types give the largest distance
    Fit_Max_Courbe_Points = 2,
    Fit_Max_Deux_Sens = 3,
    Fit_Moyenne_Carres_Points_Courbe = 4, ///< the three "Moyenne_Carres" types give a mean of squares
    Fit_Moyenne_Carres_Courbe_Points = 5,
    Fit_Moyenne_Carres_Deux_Sens = 6,
};

/// What an error of this type is compared with: the tolerance, or its square.
double Determiner_Seuil_Tolerance(e_Type_Fit_Courbe type, double tolerance);

struct FitRequest {
    double length = 0.0;    ///< of the run; must be positive
    double tolerance = 0.0; ///< a distance
    int iterations = 20;    ///< the fits take one pass; a negative count leaves the parameters unrefined
    e_Type_Fit_Courbe type = Fit_Moyenne_Carres_Points_Courbe;
};

struct Fit {
    /// Both coordinates of the control point of a fit whose error is infinite.
    static constexpr double kFailed = std::numeric_limits<double>::lowest();

    Point2D control;
    double error = 0.0;
    bool selonT = false;  ///< made by Fit_Courbe_Selon_t
    bool settled = false; ///< accepted without refining the parameters
};

class Lissage
{
public:
    /// Fits by least squares and measures against the curve itself.
    static Fit Fit_Courbe_Exploration(PointRun run, const FitRequest& request);

    /// Fits by least squares, measures against the polygon of samples, and refines the points' parameters.
    static Fit Fit_Courbe_Selon_t(PointRun run, const FitRequest& request);

    /// Both fits in that order; the better one, or the first on a tie.
    static Fit bestOfBoth(PointRun run, const FitRequest& request);

    /// The control point of `bestOfBoth`, where it and its error are finite. The points' parameters may be left as
    /// either fit leaves them.
    static std::optional<Point2D> controlOfBestFit(PointRun run, const FitRequest& request);

    /// The error of a curve over a run. Measuring stops early once the sum or maximum passes a positive `bound`.
    static double Calcule_Distance_Effective_Entre_Courbe_Et_Liste(PointRun run, const SampledCurve& curve,
                                                                   double bound, bool exact, e_Type_Fit_Courbe type);
};

} // namespace OrvelSystem::Geometry
