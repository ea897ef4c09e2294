/*
 * Walks rings and lines edge by edge to get area, containment and distance. The ring functions
 * share forEachEdge, which supplies the closing edge. Distances are compared squared, with one
 * root taken at the end.
 */
#include "Source/Rings.h"

#include "Source/Segment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvelSystem::Geometry {

namespace {

/// Each edge of the ring once, the closing one included.
template <typename Visit>
void forEachEdge(std::span<const Point> ring, Visit visit)
{
    // If the last point repeats the first, the closing edge has no length and changes neither area
    // nor crossings.
    for (std::size_t i = 0; i < ring.size(); ++i)
        visit(ring[i], ring[i + 1 < ring.size() ? i + 1 : 0]);
}

} // namespace

Point2D nearestOnSegment(Point2D p, Point2D a, Point2D b)
{
    const Point2D edge = b - a;
    const double square = ProdScal(edge, edge);
    const double t = square > 0.0 ? std::clamp(ProdScal(p - a, edge) / square, 0.0, 1.0) : 0.0;
    return a + t * edge;
}

double distanceToSegment(Point2D p, Point2D a, Point2D b)
{
    return std::sqrt(squaredDistanceToSegment(p, a, b));
}

double doubleSignedArea(std::span<const Point> ring)
{
    double sum = 0.0;
    // The square (0,0) (1,0) (1,1) (0,1) sums 0 + 1 + 1 + 0 = 2, twice its area.
    forEachEdge(ring, [&](Point2D a, Point2D b) { sum += ProdVect(a, b); });
    return sum;
}

bool insideRing(Point2D p, std::span<const Point> ring)
{
    bool odd = false;
    forEachEdge(ring, [&](Point2D a, Point2D b) {
        // A vertex level with p counts as below it, so a ray through a vertex is not counted twice
        // where the ring passes on upwards. The first test also keeps the divisor from being zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            odd = !odd;
    });
    return odd;
}

double distanceToRing(Point2D p, std::span<const Point> ring)
{
    double nearest = std::numeric_limits<double>::infinity();
    forEachEdge(ring, [&](Point2D a, Point2D b) { nearest = std::min(nearest, squaredDistanceToSegment(p, a, b)); });
    return std::sqrt(nearest);
}

double distanceToLine(Point2D p, std::span<const Point> line)
{
    if (line.empty())
        return std::numeric_limits<double>::infinity();
    // Starting from the first point gives a line of one point its distance.
    double nearest = squareDistancePoint(p, line.front());
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        nearest = std::min(nearest, squaredDistanceToSegment(p, line[i], line[i + 1]));
    return std::sqrt(nearest);
}

} // namespace OrvelSystem::Geometry
