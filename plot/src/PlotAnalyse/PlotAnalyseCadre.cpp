/*
 * Expresses a stroke as a stretch of border parameters, ordered by the way its first segment runs.
 */
#include "PlotAnalyse/PlotAnalyseCadre.h"

#include "CourbePolyg2D/PlotTolerance.h"

namespace OrvelSystem::Import {

PlotAnalyseCadre PlotAnalyseCadre::Nouveau_Path_Cadre(const PlotPath* stroke, const CourbePolyg& border)
{
    const auto parameterOf = [&](const Point& point) {
        return border.Param_Unif_Point(point, k_Segment_Epsilon_Contient);
    };
    const Segment first = stroke->segment(0);
    const double start = parameterOf(first.A);
    const double end = parameterOf(stroke->U(1));
    // Starting at 0.6, passing 0.5 and ending at 0.2, a stroke gives t0 = 0.2, t1 = 0.6.
    return start < parameterOf(first.B) ? PlotAnalyseCadre{stroke, start, end} : PlotAnalyseCadre{stroke, end, start};
}

} // namespace OrvelSystem::Import
