/*
 * Helpers for the vertex lists that an import builds up: they change lines in place, compare their
 * ends, measure them and file them by number. Scaling and reversing work on the vertices alone.
 */
#include "Building/Polyline.h"

#include <algorithm>
#include <utility>

namespace OrvelSystem::Building {

void Line::scale(double factor)
{
    start *= factor;
    end *= factor;
}

void Polyline::scale(double factor)
{
    for (Point& vertex : vertices)
        vertex *= factor;
}

void Polyline::reverse()
{
    std::ranges::reverse(vertices);
}

// Points into the caller's vector and copies nothing, so the run is valid only while that vector
// lives and is not resized.
std::vector<Point*> runOf(std::vector<Point>& points)
{
    std::vector<Point*> run;
    run.reserve(points.size());
    for (Point& point : points)
        run.push_back(&point);
    return run;
}

bool isClosed(const Polyline& line)
{
    // A single vertex is first and last at once, so callers that need a real loop must also count
    // the vertices.
    return !line.vertices.empty() && coincide(line.vertices.front(), line.vertices.back());
}

bool haveSameEnds(const Polyline& a, const Polyline& b, double tolerance)
{
    return !a.vertices.empty() && !b.vertices.empty() && isSamePos(a.vertices.front(), b.vertices.front(), tolerance) &&
           isSamePos(a.vertices.back(), b.vertices.back(), tolerance);
}

Rectangle boundsOf(const std::vector<Point>& vertices)
{
    if (vertices.empty())
        return {};
    // The corners are kept as numbers, not as a rectangle grown by a call for each vertex: the pairing of sizes asks
    // for the boxes of every line of every size.
    Point2D low = vertices.front(), high = low;
    for (const Point& vertex : vertices) {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
        high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y)};
    }
    // The vertices (3, 5) and (7, 2) give low (3, 2) and high (7, 5), returned as 3, 7, 2, 5.
    return {low.x, high.x, low.y, high.y};
}

bool encloses(const Rectangle& outer, const Rectangle& inner)
{
    return outer.united(inner) == outer;
}

void addToPolylineMap(Polyline line, PolylineMap& lines)
{
    // The number is copied before the line is moved from.
    const int number = line.number;
    lines.insert_or_assign(number, std::move(line));
}

void keepNotch(Point& kept, const Point& dropped)
{
    if (dropped.type != PointType::Notch || kept.type == PointType::Notch)
        return;
    // Position stays that of the kept vertex; only the notch data moves over.
    kept.type = PointType::Notch;
    kept.z = dropped.z;
    kept.angle = dropped.angle;
    kept.thickness = dropped.thickness;
    kept.notchFlag = dropped.notchFlag;
}

void endCurvesAt(Point& vertex)
{
    if (isCurvePoint(vertex))
        vertex.type = PointType::Turn;
}

} // namespace OrvelSystem::Building
