#include "Apparel/Markers.h"

#include <QByteArray>
#include <QChar>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace OrvelSystem::DXF {

namespace {

bool mark(Point& vertex, const Point& marker, double tolerance)
{
    if (!isSamePos(vertex, marker, tolerance))
        return false;
    if (marker.type == PointType::Notch) {
        if (vertex.type != PointType::Notch)
            vertex.seamAtNotch = vertex.type;
        vertex.type = PointType::Notch;
        vertex.z = marker.z;
        vertex.angle = marker.angle;
        vertex.thickness = marker.thickness;
        vertex.notchFlag = marker.notchFlag;
    } else {
        // A vertex marked both as a corner and as a curve point is a curve point, whichever marker comes first: the
        // exporter's own curve passes through it without a corner, as where an inner line ends on a curved seam. A
        // notch keeps what else its vertex is, which tells whether the seam turns there.
        PointType& seam = vertex.type == PointType::Notch ? vertex.seamAtNotch : vertex.type;
        if (!(marker.type == PointType::Turn && seam == PointType::Curve))
            seam = marker.type;
    }
    return true;
}

bool isSpace(char c)
{
    return QChar::fromLatin1(c).isSpace();
}

} // namespace

bool applyMarker(Polyline& polyline, const Point& marker, double tolerance)
{
    bool found = false;
    for (Point& vertex : polyline.vertices)
        found |= mark(vertex, marker, tolerance);
    return found;
}

std::optional<NearestPlace> nearestPlace(const Polyline& polyline, Point2D point, bool closed)
{
    const std::vector<Point>& vertices = polyline.vertices;
    std::optional<NearestPlace> nearest;
    const std::size_t steps = vertices.size() < 2 ? 0 : closed ? vertices.size() : vertices.size() - 1;
    for (std::size_t i = 0; i < steps; ++i) {
        const Point2D step = vertices[(i + 1) % vertices.size()] - vertices[i];
        const double length2 = Geometry::ProdScal(step, step);
        const double t =
            length2 > 0.0 ? std::clamp(Geometry::ProdScal(point - vertices[i], step) / length2, 0.0, 1.0) : 0.0;
        const Point2D place = vertices[i] + t * step;
        if (const double distance = Geometry::Distance(place, point); !nearest || distance < nearest->distance)
            nearest = NearestPlace{i, t, place, distance};
    }
    return nearest;
}

void cutNotchAt(Polyline& polyline, const NearestPlace& place, const Point& notch, double tolerance)
{
    std::vector<Point>& vertices = polyline.vertices;
    // The nearer end of the step, so that of a point drawn twice the copy nearer the notch takes it, whichever comes
    // first along the line.
    std::size_t start = place.step, end = (place.step + 1) % vertices.size();
    if (Geometry::Distance(vertices[end], place.position) < Geometry::Distance(vertices[start], place.position))
        std::swap(start, end);
    for (const std::size_t at : {start, end}) {
        if (isSamePos(vertices[at], place.position, tolerance)) {
            Point marker = notch;
            marker.moveTo(vertices[at]);
            mark(vertices[at], marker, tolerance);
            return;
        }
    }
    // On the step itself, so that the cut line keeps its course.
    Point vertex(place.position.x, place.position.y);
    vertex.layer = polyline.layer;
    vertex.betweenVertices = true;
    Point marker = notch;
    marker.moveTo(place.position);
    mark(vertex, marker, tolerance);
    vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(place.step + 1), std::move(vertex));
}

bool applyMarker(Line& line, const Point& marker, double tolerance)
{
    const bool atStart = mark(line.start, marker, tolerance);
    return mark(line.end, marker, tolerance) || atStart;
}

bool isValidLine(const Polyline& polyline)
{
    return isValidationLayer(polyline.layer);
}

std::optional<int> stampedRule(std::string_view text)
{
    if (text.size() < 2 || text[0] != '#' || !isSpace(text[1]))
        return std::nullopt;
    const auto first = std::find_if_not(text.begin() + 1, text.end(), isSpace);
    return QByteArrayView(first, std::find_if(first, text.end(), isSpace)).toInt();
}

void dealGradeRuleIdentifier(Block& block, Point2D place, int rule, double tolerance)
{
    const auto stamp = [&](Point& point) {
        if (!isSamePos(point, place, tolerance))
            return;
        point.gradeFlag = point.gradeFlag || point.gradeRule == rule;
        point.gradeRule = rule;
    };
    if (!block.polylines.empty())
        std::ranges::for_each(block.polylines.back().vertices, stamp);
    if (!block.lines.empty()) {
        stamp(block.lines.back().start);
        stamp(block.lines.back().end);
    }
    std::ranges::for_each(block.points, stamp);
    std::ranges::for_each(block.extraPoints, stamp);
}

} // namespace OrvelSystem::DXF
