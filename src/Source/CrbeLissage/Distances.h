// How far a point or a run lies from a curve, and a curve from a run.
#pragma once

#include "Source/CrbeLissage/SampledCurve.h"
#include "Source/Run.h"

#include <cmath>

namespace OrvelSystem::Geometry {

/// The cube root, as `std::cbrt` gives it here, from the same polynomial and rational step: the exponent of a normal
/// value is taken apart and put back by its bits, which is most of the cost of the library's own calls.
double cubeRoot(double x);

/// Folds one more distance into what has been accumulated.
using Aggregator = double (*)(double distance, double accumulated);

double Plus_Grande_Distance(double distance, double accumulated);
double Somme_Carre_Distance(double distance, double accumulated);

/// Finds the nearest point of one curve for many points. What depends on the curve alone is computed once.
class ExactDistance
{
public:
    explicit ExactDistance(const SampledCurve& curve);
    /// The same for the curve from `start` over `control` to `end`, which need not be sampled for it.
    ExactDistance(Point2D start, Point2D control, Point2D end);

    double operator()(Point2D p) const { return std::sqrt(m_straight ? squaredToStraight(p) : squaredToBent(p)); }

private:
    /// A curve whose control point is off the chord's middle by less than this share of the chord counts as straight.
    /// Its cubic has almost no leading term, and rounding would swamp the roots.
    static constexpr double kNoBend = 1e-7;

    double squaredToStraight(Point2D p) const;
    /// The nearest point is where the tangent is square to p: a root of t^3 + b t^2 + c t + d, by Cardano's method.
    double squaredToBent(Point2D p) const;

    Point2D m_start;
    Point2D m_control;
    Point2D m_end;
    Point2D m_tangent;
    Point2D m_bend;
    double m_cubic;
    double m_quadratic; ///< b
    double m_thirdOfQuadratic;
    double m_squaredQuadratic;
    double m_nineQuadratic;
    double m_twiceCubedQuadratic;
    double m_twiceSquaredTangent;
    bool m_straight;
};

/// Aggregates the distances from the inner points of the run to the curve itself, or to the polygon of its
/// samples. Stops as soon as the result passes a positive `bound`.
double Calcule_Distance_Maximale_A_La_Courbe(const SampledCurve& curve, PointRun run, double bound, bool exact,
                                             Aggregator aggregate);

/// Aggregates the distances from the samples after the first to the run's polyline, with the same bound.
double Calcule_Distance_Courbe_A_Liste(const SampledCurve& curve, PointRun run, double bound, Aggregator aggregate);

/// The distance from p to the curve itself.
double Distance_Vecteur_A_Courbe_Ideale(Point2D p, const SampledCurve& curve);
/// The distance from p to the polygon of the curve's samples.
double Distance_Vecteur_A_Courbe2(Point2D p, const SampledCurve& curve);
/// The distance from p to the run's polyline; the largest double when the run has no segment.
double Distance_Vecteur_A_Liste_Segments_Implicites(Point2D p, PointRun run);

/// The distance from p to the segment from a to b.
double Dist_Point_Segment_Grade(Point2D a, Point2D b, Point2D p);
/// The same distance, with the point first.
double Distance_Vecteur_Segment(Point2D p, Point2D a, Point2D b);
/// Whether b lies on the segment from a to c, ends included.
bool Inclusivement_Entre(Point2D a, Point2D b, Point2D c);

/// The index k of the sample segment nearest to p, from sample k to sample k + 1; the later one on a tie.
int Trouver_Segment_Le_Plus_Proche(const SampledCurve& curve, Point2D p);

} // namespace OrvelSystem::Geometry
