// Short ways to write down the importers' lines and rule tables, and to measure the contours that come of them.
#pragma once

#include "Building/Polyline.h"
#include "Building/RuleTable.h"
#include "garmentry/geometry/Chain.h"

#include <QBuffer>

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace OrvelSystem::Testing {

using Building::Point;
using Building::PointType;
using Building::Polyline;
using Building::PolylineMap;
using Places = std::vector<Point2D>;

inline Point curvePoint(double x, double y)
{
    return {x, y, PointType::Curve};
}

inline Point notch(double x, double y, double angle = Point::kAngleNotGiven)
{
    Point point(x, y, PointType::Notch);
    point.angle = angle;
    return point;
}

inline Point ruled(Point point, int rule)
{
    point.gradeRule = rule;
    return point;
}

inline Point graded(Point point, Places offsets)
{
    point.sizeOffsets = std::move(offsets);
    return point;
}

inline Polyline line(std::vector<Point> vertices, int layer = 0)
{
    Polyline result;
    result.layer = layer;
    result.bounds = Building::boundsOf(vertices);
    result.vertices = std::move(vertices);
    return result;
}

/// Numbered from 0.
inline PolylineMap lines(const std::vector<std::vector<Point>>& all)
{
    PolylineMap map;
    for (int number = 0; const auto& vertices : all) {
        map[number] = line(vertices);
        map[number].number = number;
        ++number;
    }
    return map;
}

/// Counter-clockwise from the origin, and back to it.
inline std::vector<Point> closedRectangle(double width, double height)
{
    return {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
}

inline std::vector<Point> closedCircle(double radius, int strokes)
{
    std::vector<Point> vertices;
    for (int i = 0; i <= strokes; ++i)
        vertices.emplace_back(Point2D(radius, 0).rotated(360.0 * (i % strokes) / strokes));
    return vertices;
}

inline Places places(const std::vector<Point>& vertices)
{
    return {vertices.begin(), vertices.end()};
}

inline Places places(const Polyline& line)
{
    return places(line.vertices);
}

inline std::vector<Places> places(const PolylineMap& map)
{
    std::vector<Places> all;
    for (const auto& entry : map)
        all.push_back(places(entry.second));
    return all;
}

MATCHER_P(LiesWithin, tolerance, "")
{
    return std::get<0>(arg).equals(std::get<1>(arg), tolerance);
}

/// Interpolated offsets are only as good as single precision.
inline auto areNear(const Places& expected, double tolerance = 1e-5)
{
    return testing::Pointwise(LiesWithin(tolerance), expected);
}

inline auto curveCount(const Chain& chain)
{
    return std::ranges::count_if(chain.edges, &Bezier::isCurve);
}

/// How far the chain strays from a circle.
inline double offCircle(const Chain& chain, double radius, Point2D centre = {})
{
    double worst = 0.0;
    for (const Point2D point : chain.flattened(1e-4))
        worst = std::max(worst, std::abs(point.distance(centre) - radius));
    return worst;
}

inline bool parseRules(Building::RuleTable& table, QByteArray text, double scale = 1.0)
{
    QBuffer file(&text);
    return table.parse(file, scale);
}

/// Sizes S, M and L around M. Rule 1 moves by 1 cm in x and 0.5 cm in y a size, rule 2 stays, rule 3 moves by 2 cm in
/// y.
inline Building::RuleTable threeSizeRules()
{
    Building::RuleTable table;
    parseRules(table, "UNITS: METRIC\nSIZE LIST: S M L\nSAMPLE SIZE: M\n"
                      "RULE: DELTA 1 -10,-5 0,0 10,5\nRULE: DELTA 2 0,0 0,0 0,0\nRULE: DELTA 3 0,-20 0,0 0,20\n");
    return table;
}

} // namespace OrvelSystem::Testing
