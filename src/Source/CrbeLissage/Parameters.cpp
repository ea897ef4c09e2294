/*
 * Sets and refines the parameter t stored in each point of a run. Initial values come from
 * projection on an estimated curve or from the points themselves, and Reevaluer_Ui later moves
 * them for a given control point.
 */
#include "Source/CrbeLissage/Parameters.h"

#include "Source/CrbeLissage/Distances.h"
#include "Source/Segment.h"

namespace OrvelSystem::Geometry {

e_Type_Methode Initialisation_Des_Points(PointRun run, double length, double threshold)
{
    const ControlEstimate estimate = Approximer_Pt_Controle(run, length, threshold, Methode_Meilleure);
    if (estimate.method == Methode_Sommet_Quadratique || estimate.method == Methode_Sommet_Bezier)
        Initialiser_t_Selon_Courbe({*run.front(), estimate.control, *run.back()}, run);
    else
        Initialiser_t_Selon_Points(run, length);
    return estimate.method;
}

void Initialiser_t_Selon_Courbe(const SampledCurve& curve, PointRun run)
{
    for (Point* point : run) {
        const int k = Trouver_Segment_Le_Plus_Proche(curve, *point);
        point->t = Initialiser_t(curve.samples()[k], curve.samples()[k + 1], *point, k);
    }
}

double Initialiser_t(Point2D from, Point2D to, Point2D p, int index)
{
    constexpr double kSegments = SampledCurve::kSegments;
    const double length = Distance(from, to);
    // A segment of no length has no direction to project on, so its starting parameter is used.
    if (!(length > 0.0))
        return index / kSegments;
    const Point2D direction = (1.0 / length) * (to - from);
    // Without its sign, a foot slightly before the segment counts as one equally far after its
    // start.
    const double footDistance = std::abs(parameterAlong(from, from + direction, p));
    return index / kSegments + footDistance / length / kSegments;
}

void Reevaluer_Ui(PointRun run, Point2D control)
{
    if (run.size() < 2)
        return;
    const Point2D start = *run.front();
    const Point2D end = *run.back();
    const Point2D acceleration = 2.0 * (start - 2.0 * control + end);
    // Starting from 1 and 0 makes a loop that stops at once, as when the run closes on itself,
    // return below. It also keeps highest above lowest when rescaling.
    double lowest = 1.0;
    double highest = 0.0;
    for (Point* point : run) {
        if (isSamePos(*point, end))
            break;
        const double t = point->t;
        const Point2D velocity = 2.0 * ((t - 1.0) * start + (1.0 - 2.0 * t) * control + t * end);
        const Point2D miss = Bezier_Quadratique(t, start, control, end) - *point;
        const double step = ProdScal(miss, velocity) / (ProdScal(velocity, velocity) + ProdScal(miss, acceleration));
        // A zero denominator gives no usable step, and the point keeps its parameter.
        if (std::isfinite(step))
            point->t -= step;
        lowest = std::min(lowest, point->t);
        highest = std::max(highest, point->t);
    }
    if (lowest >= 0.0 && highest <= 1.0)
        return;
    // The ends are not rescaled. With lowest -0.1 and highest 0.9, an inner 0.4 becomes 0.5.
    for (Point* point : run.subspan(1, run.size() - 2))
        point->t = (point->t - lowest) / (highest - lowest);
}

} // namespace OrvelSystem::Geometry
