/*
 * Tells notch ticks from inner lines and measures how lines lie to a closed outline. A stretch
 * that tickOf accepts gets its direction from notchAngle, and addNotch writes that direction into
 * the outline's vertices; the other measures change nothing. A point within kOnVertex of the ring
 * counts as inside, so a line drawn along the edge does too. No state is kept between calls.
 */
#include "PlotAnalyse/OutlineMarks.h"

#include "PlotAnalyse/PlotAnalyse.h"
#include "Source/Segment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvelSystem::Import {

namespace {

/// How far a vertex of a tick may lie beside its line: a plotter rounds to a fortieth of a millimetre (cm).
constexpr double kTickStraightness = 0.005;

/// A notch that falls this close to a vertex is put on that vertex (cm).
constexpr double kOnVertex = PlotAnalyse::Tolerance_Proximite;

bool allNear(const std::vector<Point>& points, Point2D a, Point2D b)
{
    return std::ranges::all_of(
        points, [&](const Point& p) { return Geometry::distanceToSegment(p, a, b) <= kTickStraightness; });
}

bool insideOrOn(Point2D point, const std::vector<Point>& ring)
{
    return Geometry::insideRing(point, ring) || Geometry::distanceToRing(point, ring) <= kOnVertex;
}

void makeNotch(Point& vertex, double angle)
{
    vertex.type = Geometry::PointType::Notch;
    vertex.angle = angle;
    vertex.thickness = 0.0;
}

} // namespace

std::optional<Tick> tickOf(const std::vector<Point>& stretch, bool fromStart)
{
    if (stretch.size() < 2)
        return std::nullopt;
    Tick tick{fromStart ? stretch.front() : stretch.back(), fromStart ? stretch.back() : stretch.front()};
    if (tick.foot.equals(tick.tip, kOnVertex)) {
        // Out and back: the tip is where it turns.
        tick.foot = stretch.front();
        tick.tip = *std::ranges::max_element(stretch, {}, [&](const Point& p) { return p.distance(tick.foot); });
    }
    const double length = tick.foot.distance(tick.tip);
    // The straightness test turns down an open V: from (0,0) over (0.3,0.5) to (0.6,0) the ends
    // are 0.6 apart, but the middle vertex lies 0.5 off the line between them.
    if (length <= kOnVertex || length > kLongestTick || !allNear(stretch, tick.foot, tick.tip))
        return std::nullopt;
    return tick;
}

bool liesWithin(const std::vector<Point>& inner, const std::vector<Point>& outer)
{
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const Point2D a = inner[i];
        const Point2D b = inner[i + 1 < inner.size() ? i + 1 : 0];
        // The middle catches an edge that bridges a hollow of the outer ring with both ends on it.
        if (!insideOrOn(a, outer) || !insideOrOn((a + b) / 2.0, outer))
            return false;
    }
    return true;
}

bool addNotch(DxfPieces& record, Point2D at, double angle, double reach)
{
    if (record.outlines.empty())
        return false;
    std::vector<Point>& ring = record.outlines.begin()->second.vertices;
    if (ring.empty())
        return false;

    double nearest = std::numeric_limits<double>::infinity();
    std::size_t edge = 0;
    Point2D foot = ring.front();
    // Walks the stored edges without wrapping round, so the closing edge counts because the ring
    // repeats its first vertex. Of equally near edges the first wins.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const Point2D onEdge = Geometry::nearestOnSegment(at, ring[i], ring[i + 1]);
        if (const double distance = at.distance(onEdge); distance < nearest) {
            nearest = distance;
            edge = i;
            foot = onEdge;
        }
    }
    if (ring.size() == 1)
        nearest = at.distance(foot);
    // Negated so that a distance that is not a number is refused too.
    if (!(nearest <= reach))
        return false;

    if (foot.equals(ring[edge], kOnVertex) || (edge + 1 < ring.size() && foot.equals(ring[edge + 1], kOnVertex))) {
        // A closed outline repeats its first vertex at its end, and both stand for the one point.
        for (Point& vertex : ring) {
            if (vertex.equals(foot, kOnVertex))
                makeNotch(vertex, angle);
        }
        return true;
    }
    Point added(foot);
    makeNotch(added, angle);
    // The new vertex goes between the two ends of its edge: a foot at (4,0) on edge 0 from (0,0)
    // to (10,0) becomes vertex 1.
    ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(edge + 1), added);
    return true;
}

// An empty line gives infinity, which leaves a caller's minimum as it was.
double distanceToRing(const std::vector<Point>& line, const std::vector<Point>& ring)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const Point& vertex : line)
        nearest = std::min(nearest, Geometry::distanceToRing(vertex, ring));
    return nearest;
}

double lengthInside(const std::vector<Point>& line, const std::vector<Point>& ring)
{
    double inner = 0.0;
    std::vector<double> cuts;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point2D a = line[i];
        const Point2D b = line[i + 1];
        // Cut the edge where it crosses the ring; each piece between two cuts lies wholly inside or wholly outside.
        cuts.assign({0.0, 1.0});
        const Point2D along = b - a;
        for (std::size_t j = 0; j < ring.size(); ++j) {
            const Point2D c = ring[j];
            const Point2D side = ring[j + 1 < ring.size() ? j + 1 : 0] - c;
            const double denominator = along.cross(side);
            if (denominator == 0.0)
                continue;
            // Solves a + t along = c + u side. For an edge from (0,0) to (10,0) and a side from
            // (4,-1) to (4,1), the denominator is 20, t is 8 / 20 = 0.4 and u is 0.5.
            const double t = (c - a).cross(side) / denominator;
            const double u = (c - a).cross(along) / denominator;
            // Both ends of a side count, so a crossing at a ring vertex is not lost; found twice,
            // it only adds a piece of no length.
            if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0)
                cuts.push_back(t);
        }
        std::ranges::sort(cuts);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            if (insideOrOn(a + along * ((cuts[k] + cuts[k + 1]) / 2.0), ring))
                inner += a.distance(b) * (cuts[k + 1] - cuts[k]);
        }
    }
    return inner;
}

double notchAngle(const Tick& tick, const std::vector<Point>& outline)
{
    const Point2D direction = tick.tip - tick.foot;
    // Tested halfway, since the foot is on the edge and tells nothing. With the piece above y = 0,
    // a tick from (5,0) to (5,-0.5) has its middle outside, so it is turned to point up.
    const bool outwards = !insideOrOn(tick.foot + direction / 2.0, outline);
    return (outwards ? -direction : direction).angle();
}

std::pair<std::int64_t, std::int64_t> placeOf(Point2D point)
{
    // Whole numbers can be sorted and compared exactly: 1.2345678 becomes 1234568.
    return {std::llround(point.x * 1e6), std::llround(point.y * 1e6)};
}

} // namespace OrvelSystem::Import
