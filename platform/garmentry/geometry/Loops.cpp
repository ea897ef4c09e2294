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
    /// The meetings in order of their distance along the side, by their place in `meetings`.
    std::vector<std::size_t> byDistance = {};

    Point2D pointAt(double distance) const { return start + direction * distance; }
    double left() const { return std::min(start.x, pointAt(length).x); }
    double right() const { return std::max(start.x, pointAt(length).x); }
    bool reaches(double distance) const { return distance >= -kSamePlace && distance <= length + kSamePlace; }
    bool startsAt(double distance) const { return distance <= kSamePlace; }
    bool endsAt(double distance) const { return distance >= length - kSamePlace; }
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
    for (PolygonSide& side : sides) {
        side.byDistance.resize(side.meetings.size());
        std::iota(side.byDistance.begin(), side.byDistance.end(), 0);
        std::ranges::stable_sort(side.byDistance, {}, [&](std::size_t m) { return side.meetings[m].distance; });
    }
    return sides;
}

/// In radians. Going straight back counts as the sharpest turn to the left.
double leftTurn(Point2D from, Point2D to)
{
    const bool goesBack = std::abs(from.cross(to)) < kParallel && from.dot(to) < 0.0;
    return goesBack ? std::numbers::pi : std::atan2(from.cross(to), from.dot(to));
}

/// Walks round the outside, which it keeps to its right, along the sides or against them.
class Walk
{
public:
    explicit Walk(std::span<const Point2D> polygon) : m_sides(sidesOf(polygon)) {}

    /// Every fork and corner that is passed.
    std::vector<BoundaryPoint> points() const
    {
        if (m_sides.empty())
            return {};
        const auto outermost = std::ranges::min_element(
            m_sides, {}, [](const PolygonSide& side) { return std::pair(side.start.x, side.start.y); });
        // No stretch is walked more than once each way.
        std::size_t mostSteps = 0;
        for (const PolygonSide& side : m_sides)
            mostSteps += 2 * (side.meetings.size() + 1);

        const Way first = rightmostWay({static_cast<std::size_t>(outermost - m_sides.begin()), 0.0}, Point2D::xAxis());
        std::vector<BoundaryPoint> points;
        for (Way way = first; points.size() < mostSteps;) {
            points.push_back({positionOf(way), m_sides[way.from.side].index});
            way = rightmostWay(nextStop(way), directionOf(way));
            if (directionOf(way) == directionOf(first) && positionOf(way).equals(positionOf(first), kSamePlace))
                break;
        }
        return points;
    }

private:
    struct Way {
        Station from;
        /// 1 along the side, -1 against it.
        double sense = 1.0;
    };

    Point2D positionOf(const Way& way) const { return m_sides[way.from.side].pointAt(way.from.distance); }
    Point2D directionOf(const Way& way) const { return m_sides[way.from.side].direction * way.sense; }

    /// The nearest meeting ahead, else the end of the side. A side that many others cross is searched by distance.
    Station nextStop(const Way& way) const
    {
        const PolygonSide& side = m_sides[way.from.side];
        const double from = way.from.distance;
        const auto distance = [&](std::size_t m) { return side.meetings[m].distance; };
        // Meetings farther along than the place, in order of distance.
        const auto beyond = std::ranges::partition_point(
            side.byDistance, [&](std::size_t m) { return !(distance(m) - from > kSamePlace); });
        if (way.sense > 0.0)
            return {way.from.side,
                    beyond == side.byDistance.end() ? side.length : std::min(side.length, distance(*beyond))};
        // Meetings farther back than the place: before those that are not.
        const auto behind = std::ranges::partition_point(
            side.byDistance, [&](std::size_t m) { return -(distance(m) - from) > kSamePlace; });
        return {way.from.side, behind == side.byDistance.begin() ? 0.0 : std::max(0.0, distance(*std::prev(behind)))};
    }

    /// The same place on every side that has it. Sides in line do not meet, so they are found by way of the others.
    std::vector<Station> sidesThrough(Station place) const
    {
        std::vector<Station> found{place};
        const auto add = [&](Station station) {
            if (std::ranges::count(found, station.side, &Station::side) == 0)
                found.push_back(station);
        };
        for (std::size_t i = 0; i < found.size(); ++i) {
            const auto [index, distance] = found[i];
            const std::size_t previous = (index + m_sides.size() - 1) % m_sides.size();
            if (m_sides[index].startsAt(distance))
                add({previous, m_sides[previous].length});
            if (m_sides[index].endsAt(distance))
                add({(index + 1) % m_sides.size(), 0.0});
            // The meetings within reach of the place, taken in the order in which they were found.
            const PolygonSide& side = m_sides[index];
            const auto near = [&](std::size_t m) { return side.meetings[m].distance - distance; };
            const auto first =
                std::ranges::partition_point(side.byDistance, [&](std::size_t m) { return near(m) < -kSamePlace; });
            const auto last = std::partition_point(first, side.byDistance.end(),
                                                   [&](std::size_t m) { return near(m) <= kSamePlace; });
            std::vector<std::size_t> reached(first, last);
            std::ranges::sort(reached);
            for (const std::size_t m : reached)
                add(side.meetings[m].there);
        }
        return found;
    }

    Way rightmostWay(Station place, Point2D arriving) const
    {
        std::vector<Way> ways;
        for (const Station station : sidesThrough(place)) {
            if (!m_sides[station.side].endsAt(station.distance))
                ways.push_back({station, 1.0});
            if (!m_sides[station.side].startsAt(station.distance))
                ways.push_back({station, -1.0});
        }
        return std::ranges::min(ways, {}, [&](const Way& way) { return leftTurn(arriving, directionOf(way)); });
    }

    std::vector<PolygonSide> m_sides;
};

double areaOf(std::span<const BoundaryPoint> loop)
{
    double twice = 0.0;
    for (std::size_t i = 2; i < loop.size(); ++i)
        twice += (loop[i - 1].position - loop[0].position).cross(loop[i].position - loop[0].position);
    return twice / 2.0;
}

/// A walk that passes a place twice has been round something that only hangs on there.
std::vector<BoundaryPoint> largestLoopOf(const std::vector<BoundaryPoint>& walk)
{
    std::vector<BoundaryPoint> largest;
    std::vector<BoundaryPoint> open;
    const auto closeFrom = [&](auto first) {
        if (areaOf({first, open.end()}) > areaOf(largest))
            largest.assign(first, open.end());
        open.erase(first, open.end());
    };
    for (const BoundaryPoint& point : walk) {
        const auto isHere = [&](const BoundaryPoint& other) {
            return other.position.equals(point.position, kSamePlace);
        };
        if (const auto passed = std::ranges::find_if(open, isHere); passed != open.end())
            closeFrom(passed);
        open.push_back(point);
    }
    closeFrom(open.begin());
    return largest;
}

} // namespace

std::vector<BoundaryPoint> outerBoundary(std::span<const Point2D> polygon)
{
    return largestLoopOf(Walk(polygon).points());
}

bool crossesItself(const Chain& loop)
{
    return std::ranges::any_of(sidesOf(loop.flattened()), [](const auto& side) { return !side.meetings.empty(); });
}

} // namespace OrvelSystem
