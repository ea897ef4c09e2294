/*
 * Answers questions about a stroke at positions u, each a fraction of its whole length, so that s
 * = u * Longueur() is a distance along it.
 */
#include "PlotFileRead/PlotPath.h"

#include "CourbePolyg2D/PlotTolerance.h"

#include <cmath>

namespace OrvelSystem::Import {

FileRectangle PlotPath::Rect_Englobant(double u1, double u2) const
{
    FileRectangle bounds(U(u1));
    const auto [first, end] = verticesBetween(u1, u2);
    for (int index = first; index < end; ++index)
        bounds.Englobe(points()[index]);
    return bounds;
}

double PlotPath::Angle_Carrefour_Pos(double u) const
{
    const double s = u * Longueur();
    const int index = segmentReaching(s);
    // Within tolerance of its end, a segment gives way to the next, unless it is the last. s > 0
    // keeps a very short first segment from being skipped at u = 0.
    const bool atItsEnd = s > 0 && std::abs(Longueur_Debut_A(index + 1) - s) < kPlotTolerance;
    return angleOfSegment(atItsEnd && index < Nb_Segments() - 1 ? index + 1 : index);
}

double PlotPath::Angle_Carrefour_Neg(double u) const
{
    const double s = u * Longueur();
    const int index = segmentReaching(s);
    // No segment arrives at the start of the stroke, so segment 0 answers there.
    const bool atItsStart = std::abs(Longueur_Debut_A(index) - s) < kPlotTolerance;
    return angleOfSegment(atItsStart && index > 0 ? index - 1 : index);
}

double PlotPath::angleOfSegment(int index) const
{
    const Point2D direction = Normalise(segment(index).Vect());
    return std::atan2(direction.y, direction.x);
}

} // namespace OrvelSystem::Import
