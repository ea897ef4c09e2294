// Closed rings and open lines of points as the importers meet them: their area, what lies inside them, and how far a
// point lies from them. A ring closes by itself, whether or not its last point repeats its first.
#pragma once

#include "Source/Point.h"

#include <span>

namespace OrvelSystem::Geometry {

/// The point of the segment from a to b nearest to p; a when the two ends coincide.
Point2D nearestOnSegment(Point2D p, Point2D a, Point2D b);

/// How far p lies from the segment from a to b.
double distanceToSegment(Point2D p, Point2D a, Point2D b);

/// Twice the area of the ring, positive where it runs counter-clockwise.
double doubleSignedArea(std::span<const Point> ring);

/// Whether p lies strictly inside the ring, by the crossings of a ray towards +x. A point on an edge may fall either
/// way: ask `distanceToRing` first where that matters.
bool insideRing(Point2D p, std::span<const Point> ring);

/// How far p lies from the nearest edge of the ring; infinite for a ring of no point.
double distanceToRing(Point2D p, std::span<const Point> ring);

/// How far p lies from the open line; infinite for a line of no point.
double distanceToLine(Point2D p, std::span<const Point> line);

} // namespace OrvelSystem::Geometry
