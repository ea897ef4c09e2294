#include "Apparel/Markers.h"

#include <QByteArray>
#include <QChar>

#include <algorithm>

namespace OrvelSystem::DXF {

namespace {

bool mark(Point& vertex, const Point& marker, double tolerance)
{
    if (!isSamePos(vertex, marker, tolerance))
        return false;
    if (marker.type == PointType::Notch) {
        vertex.type = PointType::Notch;
        vertex.z = marker.z;
        vertex.angle = marker.angle;
        vertex.thickness = marker.thickness;
        vertex.notchFlag = marker.notchFlag;
    } else if (vertex.type != PointType::Notch) {
        vertex.type = marker.type;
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
