#include "garmentry/geometry/Loops.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace OrvelSystem {
namespace {

/// Sides whose directions have a smaller cross product are parallel.
constexpr double kParallel = 1e-10;

/// A distance along one of the sides.
struct Station {
    std::size_t side = 0;
    double distance = 0.0;
};

struct Meeting {
    double distance = 0.0;
    Station there;
};

struct PolygonSide {
    std::size_t index = 0;
    Point2D start;
    Point2D direction;
    double length = 0.0;
    std::vector<Meeting> meetings = {};

    Point2D pointAt(double distance) const { return start + direction * distance; }
    double left() const { return std::min(start.x, pointAt(length).x); }
    double right() const { return std::max(start.x, pointAt(length).x); }
    bool reaches(double distance) const { return distance >= -kSamePlace && distance <= length + kSamePlace; }
    bool goesOnFrom(double distance) const { return distance < length - kSamePlace; }
};

void noteMeeting(std::vector<PolygonSide>& sides, std::size_t i, std::size_t j)
{
    PolygonSide& a = sides[i];
    PolygonSide& b = sides[j];
    const double sine = a.direction.cross(b.direction);
    if (std::abs(sine) < kParallel)
        return;
    const double onA = (b.start - a.start).cross(b.direction) / sine;
    const double onB = (b.start - a.start).cross(a.direction) / sine;
    if (a.reaches(onA) && b.reaches(onB)) {
        a.meetings.push_back({onA, {j, onB}});
        b.meetings.push_back({onB, {i, onA}});
    }
}

/// The sides that have a length, each with the places where it meets others than its neighbours.
std::vector<PolygonSide> sidesOf(std::span<const Point2D> polygon)
{
    std::vector<PolygonSide> sides;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point2D step = polygon[(i + 1) % polygon.size()] - polygon[i];
        if (step.module() > 2.0 * kSamePlace)
            sides.push_back({i, polygon[i], step.normalized(), step.module()});
    }

    std::vector<std::size_t> fromLeft(sides.size());
    std::iota(fromLeft.begin(), fromLeft.end(), 0);
    std::ranges::sort(fromLeft, {}, [&](std::size_t i) { return sides[i].left(); });
    for (auto i = fromLeft.begin(); i != fromLeft.end(); ++i) {
        const double right = sides[*i].right() + kSamePlace;
        for (auto j = i + 1; j != fromLeft.end() && sides[*j].left() <= right; ++j) {
            if ((*i + 1) % sides.size() != *j && (*j + 1) % sides.size() != *i)
                noteMeeting(sides, *i, *j);
        }
    }
    return sides;
}

/// In radians. Going straight back counts as the sharpest turn to the left.
double leftTurn(Point2D from, Point2D to)
{
    const bool goesBack = std::abs(from.cross(to)) < kParallel && from.dot(to) < 0.0;
    return goesBack ? std::numbers::pi : std::atan2(from.cross(to), from.dot(to));
}

/// Walks on to the next fork or corner, and there takes the way furthest to the right, where the outside is.
Station nextStation(const std::vector<PolygonSide>& sides, Station from)
{
    const PolygonSide& side = sides[from.side];
    double stop = side.length;
    for (const Meeting& meeting : side.meetings) {
        if (meeting.distance > from.distance + kSamePlace)
            stop = std::min(stop, meeting.distance);
    }

    Station way = side.goesOnFrom(stop) ? Station{from.side, stop} : Station{(from.side + 1) % sides.size(), 0.0};
    const auto turnInto = [&](Station station) { return leftTurn(side.direction, sides[station.side].direction); };
    // A side that lies in line with this one does not meet it, but does meet the next.
    for (const Station here : {Station{from.side, stop}, way}) {
        for (const auto& [distance, there] : sides[here.side].meetings) {
            if (std::abs(distance - here.distance) <= kSamePlace && sides[there.side].goesOnFrom(there.distance) &&
                turnInto(there) < turnInto(way))
                way = there;
        }
    }
    return way;
}

} // namespace

std::vector<BoundaryPoint> outerBoundary(std::span<const Point2D> polygon)
{
    const std::vector<PolygonSide> sides = sidesOf(polygon);
    if (sides.empty())
        return {};
    const auto outermost =
        std::ranges::min_element(sides, {}, [](const auto& side) { return std::pair(side.start.x, side.start.y); });
    std::size_t stationsLeft = 0;
    for (const PolygonSide& side : sides)
        stationsLeft += side.meetings.size() + 1;

    std::vector<BoundaryPoint> boundary{{outermost->start, outermost->index}};
    for (Station at{static_cast<std::size_t>(outermost - sides.begin()), 0.0}; stationsLeft > 0; --stationsLeft) {
        at = nextStation(sides, at);
        const BoundaryPoint point{sides[at.side].pointAt(at.distance), sides[at.side].index};
        if (point.position.equals(outermost->start, kSamePlace))
            break;
        if (point.side != boundary.back().side)
            boundary.push_back(point);
    }
    return boundary;
}

bool crossesItself(const Chain& loop)
{
    return std::ranges::any_of(sidesOf(loop.flattened()), [](const auto& side) { return !side.meetings.empty(); });
}

} // namespace OrvelSystem
