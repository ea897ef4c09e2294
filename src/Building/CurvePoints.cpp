#include "Building/CurvePoints.h"

#include "Source/InfoPoint.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <vector>

namespace OrvelSystem::Building {

namespace {

constexpr double kMaxTurnDegrees = 20.0;
constexpr double kMaxStrokeRatio = 5.0;

bool isPlain(const Point& vertex)
{
    return vertex.type == PointType::Plain;
}

bool liesOnGentleBend(const Point& previous, const Point& vertex, const Point& next, double maxStroke)
{
    if (!isPlain(previous) || !isPlain(vertex) || !isPlain(next) || coincide(previous, next))
        return false;
    // The strokes come first, since a vertex that repeats its neighbour has no turning angle.
    const auto [shorter, longer] = std::minmax({Distance(previous, vertex), Distance(vertex, next)});
    return longer < maxStroke && shorter > 0.0 && longer / shorter < kMaxStrokeRatio &&
           std::abs(Geometry::InfoPoint(&vertex, &previous, &next).Angle_Virage) < kMaxTurnDegrees;
}

} // namespace

void changePointType(Polyline& line, double maxStroke)
{
    std::vector<Point>& vertices = line.vertices;
    std::vector<Point*> onCurve;
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
        if (liesOnGentleBend(vertices[i - 1], vertices[i], vertices[i + 1], maxStroke))
            onCurve.push_back(&vertices[i]);
    for (Point* vertex : onCurve)
        vertex->type = PointType::Curve;
}

void changePointType(PolylineMap& lines, double maxStroke)
{
    for (Polyline& line : lines | std::views::values)
        changePointType(line, maxStroke);
}

} // namespace OrvelSystem::Building
