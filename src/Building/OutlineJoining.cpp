#include "Building/OutlineJoining.h"

#include <algorithm>
#include <iterator>
#include <ranges>

namespace OrvelSystem::Building {

namespace {

constexpr double kClosingDistanceSquared = 0.01;

bool endsMeet(const Polyline& line)
{
    return !line.vertices.empty() &&
           squareDistancePoint(line.vertices.front(), line.vertices.back()) < kClosingDistanceSquared;
}

enum class End { First, Last };

Point& vertexAt(Polyline& line, End end)
{
    return end == End::First ? line.vertices.front() : line.vertices.back();
}

Polyline joinAll(const PolylineMap& outline)
{
    Polyline joined;
    for (Polyline next : outline | std::views::values) {
        joined.number = next.number;
        // A short stroke among others is a part of the outline, not a loop.
        if (isPolylineClosed(next))
            checkPolyline(next);
        if (!compareTwoLine(joined, next))
            std::ranges::move(next.vertices, std::back_inserter(joined.vertices));
    }
    return joined;
}

} // namespace

Polyline resetPolyline(const PolylineMap& outline)
{
    const bool firstIsWhole = outline.size() == 1 || (!outline.empty() && isPolylineClosed(outline.begin()->second));
    Polyline joined = firstIsWhole ? outline.begin()->second : joinAll(outline);
    checkPolyline(joined);
    return joined;
}

bool isPolylineClosed(const Polyline& line)
{
    return line.vertices.size() >= kSmallestLoop && endsMeet(line);
}

void checkPolyline(Polyline& line)
{
    if (!endsMeet(line))
        return;
    swapPointGrading(line.vertices.front(), line.vertices.back());
    line.vertices.pop_back();
}

bool compareTwoLine(Polyline& joined, Polyline& next)
{
    if (joined.vertices.empty() || next.vertices.empty())
        return false;
    for (const End joinedEnd : {End::First, End::Last}) {
        for (const End nextEnd : {End::First, End::Last}) {
            if (!coincide(vertexAt(joined, joinedEnd), vertexAt(next, nextEnd)))
                continue;
            swapPointGrading(vertexAt(joined, joinedEnd), vertexAt(next, nextEnd));
            next.vertices.erase(nextEnd == End::First ? next.vertices.begin() : next.vertices.end() - 1);
            if (isOverLine(joined, next))
                return true;
            if (joinedEnd == End::First)
                joined.reverse();
            if (nextEnd == End::Last)
                next.reverse();
            return false;
        }
    }
    return false;
}

bool isOverLine(const Polyline& line, const Polyline& other)
{
    const auto liesOnLine = [&](const Point& vertex) {
        return std::ranges::any_of(line.vertices, [&](const Point& candidate) { return coincide(vertex, candidate); });
    };
    const auto hits = std::ranges::count_if(other.vertices, liesOnLine);
    return hits >= (other.vertices.size() == 1 ? 1 : 2);
}

void swapPointGrading(Point& target, const Point& source)
{
    target.gradeRule = std::max(target.gradeRule, source.gradeRule);
    target.gradeFlag = target.gradeFlag || source.gradeFlag;
    keepNotch(target, source);
}

} // namespace OrvelSystem::Building
