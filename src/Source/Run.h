// A run: the points of one stretch of a line, in order, and the measures taken along it.
#pragma once

#include "Source/Point.h"

#include <span>

namespace OrvelSystem::Geometry {

/// A view of the caller's `std::vector<Point*>`, or of a stretch of it. Fitting a run rewrites
/// the parameter `t` of its points and nothing else.
using PointRun = std::span<Point* const>;

inline int lastIndex(PointRun run)
{
    return static_cast<int>(run.size()) - 1;
}

/// The points from `first` to `last`, both included.
inline PointRun stretchOf(PointRun run, int first, int last)
{
    return run.subspan(first, last - first + 1);
}

inline Point2D chordMiddle(PointRun run)
{
    return midpoint(*run.front(), *run.back());
}

/// The length of the polyline. An empty run raises std::out_of_range.
double Longueur_Du_Chemin(PointRun run);

/// The index of the first point at p; the last index when there is none.
int AvoirIndex(PointRun run, Point2D p);

/// Whether a point of the run lies at p.
bool findSamePointFromList(PointRun run, Point2D p);

/// The index of the nearer end of the segment nearest to p.
int Indice_Vecteur_Debut(Point2D p, PointRun run);

/// Whether a segment of the run other than its first meets the one from a to b in one point.
bool Intersection_Composante(PointRun run, Point2D a, Point2D b, Point& hit);

} // namespace OrvelSystem::Geometry
