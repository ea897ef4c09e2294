// Estimates the control point of the quadratic curve that joins the ends of a run and follows it.
#pragma once

#include "Source/Run.h"

#include <limits>
#include <optional>

namespace OrvelSystem::Geometry {

enum e_Type_Methode : int {
    Methode_Sommet_Quadratique = 1, ///< through the run's apex, found on a parabola
    Methode_Sommet_Bezier = 2,      ///< through the run's apex, found on a small Bezier curve
    Methode_Moindres_Carres = 3,    ///< least squares at chord-length parameters
    Methode_Meilleure = 4,          ///< asked for: the best of the three; as a result: none worked
};

struct ControlEstimate {
    Point2D control;
    double error = std::numeric_limits<double>::max(); ///< mean squared distance of the run
    e_Type_Methode method = Methode_Meilleure;
};

/// Estimates by the given method. `length` is that of the run; `tolerance` is a squared distance
/// and matters only to Methode_Meilleure.
ControlEstimate Approximer_Pt_Controle(PointRun run, double length, double tolerance, e_Type_Methode method);

/// The flattest estimate within the tolerance, or else the one with the smallest error.
ControlEstimate Approximer_Pt_Controle_Selon_Meilleure_Methode(PointRun run, double length, double tolerance);

/// Estimates by one of the three methods.
ControlEstimate Approximer_Pt_Controle_Selon_Une_Methode(PointRun run, e_Type_Methode method, double length);

/// As Approximer_Pt_Controle, for a caller that measures the curve itself: an estimate by one of the three methods
/// comes without its error, which stays at its largest value. The best method is still chosen by the errors.
ControlEstimate unmeasuredEstimate(PointRun run, double length, double tolerance, e_Type_Methode method);

/// The state of a search for the point farthest from the chord, in the chord's frame.
struct ApexSearch {
    double height = -1.0;
    Point2D apex;
};

/// One step of that search by parabolas, for three consecutive points.
void Calculer_Sommet_Selon_Quadratique(Point2D a, Point2D b, Point2D c, ApexSearch& search);
/// One step of that search by Bezier curves.
void Calculer_Sommet_Selon_Bezier(Point2D a, Point2D b, Point2D c, ApexSearch& search);

/// The vertex of the parabola y = f(x) through three points.
Point2D Maximum_Fct_Quadratique(Point2D a, Point2D b, Point2D c);

/// Gives each point but the first its share of the run's length as parameter.
void Initialiser_t_Selon_Points(PointRun run, double length);

/// The least-squares control point for the parameters that the points carry; none when no point
/// lies between the ends.
std::optional<Point2D> leastSquaresControl(PointRun run);

/// The same, held back on a nearly straight run, and the middle of the chord where there is none.
Point2D Calculer_Point_Controle(PointRun run);

} // namespace OrvelSystem::Geometry
