/*
 * Measures, cuts, joins and refines a run of edges by handing each question to the single edges
 * and combining their answers. A position is either a distance from the start or a Place, and
 * placeAt and distanceTo convert between the two. Cutting by distance therefore goes through
 * placeAt to part, which extended also uses for shortening. The edges are taken to join end to
 * start; nothing here checks that.
 */
#include "garmentry/geometry/Chain.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace OrvelSystem {
namespace {

/// Two edges that meet both report a crossing at their joint, and so do a loop's last and first.
template <class Crossing>
void dropRepeats(std::vector<Crossing>& crossings, const auto& positionOf)
{
    // Only neighbours are compared, so the crossings must already be in order along the chain. The
    // front and back are compared separately because a loop's joint shows up at both ends of the
    // list.
    const auto isSame = [&](const Crossing& a, const Crossing& b) {
        return positionOf(a).equals(positionOf(b), kSamePlace);
    };
    crossings.erase(std::unique(crossings.begin(), crossings.end(), isSame), crossings.end());
    if (crossings.size() > 1 && isSame(crossings.front(), crossings.back()))
        crossings.pop_back();
}

} // namespace

Chain Chain::through(std::span<const Point2D> points)
{
    Chain chain;
    for (std::size_t i = 1; i < points.size(); ++i)
        chain.edges.push_back({points[i - 1], points[i]});
    return chain;
}

bool Chain::isStraight() const
{
    if (empty() || start().equals(end(), kSamePlace))
        return false;
    const Line2D chord(start(), end());
    // An edge's start needs no test, as it is the chain's start or the end of the edge before.
    return std::ranges::all_of(edges, [&](const Bezier& edge) {
        return std::abs(chord.signedDistance(edge.controlOrMiddle())) <= kSamePlace &&
               std::abs(chord.signedDistance(edge.end)) <= kSamePlace;
    });
}

double Chain::length() const
{
    double sum = 0.0;
    for (const Bezier& edge : edges)
        sum += edge.length();
    return sum;
}

double Chain::signedArea() const
{
    double sum = 0.0;
    for (const Bezier& edge : edges) {
        // Sums triangles fanned out from the start, so the closing chord adds nothing: a
        // counter-clockwise unit square gives 0 + 1/2 + 1/2 + 0 = 1. For a curve, two thirds of a
        // triangle that is half a cross product makes the third below, positive when the control
        // lies to the right of the edge, which is outward on a counter-clockwise loop.
        sum += (edge.start - start()).cross(edge.end - start()) / 2.0;
        // A parabola's segment is two thirds of its control triangle.
        if (edge.control)
            sum += (*edge.control - edge.start).cross(edge.end - edge.start) / 3.0;
    }
    return sum;
}

Rectangle Chain::bounds() const
{
    if (empty())
        return {};
    Rectangle box(start(), start());
    for (const Bezier& edge : edges)
        box = box.united(edge.bounds());
    return box;
}

bool Chain::contains(Point2D point) const
{
    if (empty() || !bounds().contains(point))
        return false;
    bool inside = false;
    // Starting from the end makes the closing chord the first side tested.
    Point2D previous = end();
    for (const Point2D next : flattened()) {
        // Counts the sides crossed by a ray towards +x; an odd number means inside. Comparing with
        // > on both ends counts a corner level with the point only once, and skips level sides,
        // which would divide by zero.
        if ((previous.y > point.y) != (next.y > point.y) &&
            point.x < lerp(previous, next, (point.y - previous.y) / (next.y - previous.y)).x)
            inside = !inside;
        previous = next;
    }
    return inside;
}

Chain::Place Chain::placeAt(double distance) const
{
    std::size_t index = 0;
    // The last edge is left out of the loop, so it takes whatever distance remains and parameterAt
    // stops it at the end. With edges of 3 and 4, distance 5 is 2 along the second, 3 is the end
    // of the first, and 9 is the end of the second.
    for (; index + 1 < edges.size(); ++index) {
        const double length = edges[index].length();
        if (distance <= length)
            break;
        distance -= length;
    }
    return {index, edges[index].parameterAt(distance)};
}

double Chain::distanceTo(Place place) const
{
    double distance = edges[place.edge].lengthTo(place.t);
    for (std::size_t i = 0; i < place.edge; ++i)
        distance += edges[i].length();
    return distance;
}

Chain::Place Chain::nearest(Point2D point) const
{
    Place best;
    double least = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Place place{i, edges[i].nearest(point)};
        if (const double distance = point.distance(pointAt(place)); distance < least) {
            least = distance;
            best = place;
        }
    }
    return best;
}

Chain Chain::part(Place from, Place to) const
{
    Chain result;
    for (std::size_t i = from.edge; i <= to.edge; ++i) {
        const double first = i == from.edge ? from.t : 0.0;
        const double last = i == to.edge ? to.t : 1.0;
        // Whole edges are copied as they are, without rounding. Slivers are dropped, such as the
        // one left when the part begins at t = 1 of an edge.
        if (first == 0.0 && last == 1.0)
            result.edges.push_back(edges[i]);
        else if (const Bezier cut = edges[i].part(first, last); cut.length() > kSamePlace)
            result.edges.push_back(cut);
    }
    // Callers use the first and last edge of a part without asking, so a part of no length still
    // gets one straight edge.
    if (result.empty())
        result.edges.push_back({pointAt(from), pointAt(to)});
    return result;
}

std::vector<Chain::Place> Chain::intersections(const Line2D& line) const
{
    std::vector<Place> places;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (const double t : edges[i].intersections(line))
            places.push_back({i, t});
    }
    dropRepeats(places, [this](Place place) { return pointAt(place); });
    return places;
}

std::vector<std::pair<Chain::Place, Chain::Place>> Chain::intersections(const Chain& other) const
{
    std::vector<std::pair<Place, Place>> crossings;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = 0; j < other.edges.size(); ++j) {
            for (const auto& [here, there] : edges[i].intersections(other.edges[j]))
                crossings.push_back({{i, here}, {j, there}});
        }
    }
    // The pairs were found edge by edge of the other chain, so they are not yet in order along
    // this one, as dropRepeats needs.
    std::sort(crossings.begin(), crossings.end());
    dropRepeats(crossings, [this](const auto& crossing) { return pointAt(crossing.first); });
    return crossings;
}

Chain Chain::extended(double atStart, double atEnd) const
{
    const double whole = length();
    if (empty() || whole + atStart + atEnd <= kSamePlace)
        return {};

    Chain result = *this;
    // Works on the end and then turns the chain round, so the second call works on the original
    // start and restores the direction. A curve gets a new straight edge to keep its shape, while
    // a straight edge is simply lengthened. A negative distance only turns the chain.
    const auto drawOn = [&result](double distance) {
        const Point2D tip = result.end() + result.edges.back().tangentAt(1.0) * distance;
        if (distance > 0.0 && result.edges.back().isCurve())
            result.edges.push_back({result.end(), tip});
        else if (distance > 0.0)
            result.edges.back().end = tip;
        result = result.reversed();
    };
    drawOn(atEnd);
    drawOn(atStart);
    if (atStart >= 0.0 && atEnd >= 0.0)
        return result;
    // The distances count from the start as drawn on. For a length of 10 with 2 added at the start
    // and -3 at the end, this keeps 0 to 9 of 12; with -2 and -3 it keeps 2 to 7.
    return result.part(std::max(-atStart, 0.0), std::max(atStart, 0.0) + whole + atEnd);
}

Chain Chain::reversed() const
{
    Chain result;
    std::transform(edges.rbegin(), edges.rend(), std::back_inserter(result.edges), std::mem_fn(&Bezier::reversed));
    return result;
}

Chain Chain::transformed(const Transform2D& transform) const
{
    Chain result = *this;
    for (Bezier& edge : result.edges)
        edge = edge.transformed(transform);
    return result;
}

void Chain::append(const Chain& other)
{
    edges.insert(edges.end(), other.edges.begin(), other.edges.end());
}

void Chain::refineTo(std::size_t edgeCount)
{
    while (!empty() && edges.size() < edgeCount) {
        const auto longest = std::ranges::max_element(edges, {}, &Bezier::length);
        // A copy, because the second half overwrites the edge before the first half is taken.
        // Straight edges of 4 and 2 refined to four become 2, 2, 2 and then 1, 1, 2, 2.
        const Bezier whole = *longest;
        *longest = whole.part(0.5, 1.0);
        edges.insert(longest, whole.part(0.0, 0.5));
    }
}

std::vector<Point2D> Chain::flattened(double tolerance) const
{
    if (empty())
        return {};
    std::vector<Point2D> points{start()};
    for (const Bezier& edge : edges) {
        const int steps = edge.flatSteps(tolerance);
        // Starts at 1 because the edge's start is already there as the end of the one before.
        for (int i = 1; i <= steps; ++i)
            points.push_back(edge.pointAt(static_cast<double>(i) / steps));
    }
    return points;
}

void equalizeEdgeCounts(std::span<Chain> sizes)
{
    std::size_t most = 0;
    for (const Chain& chain : sizes)
        most = std::max(most, chain.edges.size());
    for (Chain& chain : sizes)
        chain.refineTo(most);
}

} // namespace OrvelSystem
