#include "Building/OutlineJoining.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <vector>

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

/// What was marked only on a line that is dropped, such as the closing stroke, passes to the vertices beneath it.
void takeMarks(Polyline& joined, const Polyline& dropped)
{
    for (const Point& source : dropped.vertices)
        for (Point& target : joined.vertices)
            if (coincide(target, source))
                swapPointGrading(target, source);
}

/// True when each line starts where the one before ends, all the way round, and one goes straight back to where the one
/// before began.
bool goesRoundWithSlit(const PolylineMap& outline)
{
    if (outline.size() < kSmallestLoop)
        return false;
    bool hasSlit = false;
    const std::vector<Point>* before = &outline.rbegin()->second.vertices;
    for (const Polyline& line : outline | std::views::values) {
        if (before->empty() || line.vertices.empty() || !coincide(before->back(), line.vertices.front()))
            return false;
        hasSlit = hasSlit || coincide(before->front(), line.vertices.back());
        before = &line.vertices;
    }
    return hasSlit;
}

Polyline joinAsDrawn(const PolylineMap& outline)
{
    Polyline joined;
    joined.vertices = {outline.begin()->second.vertices.front()};
    for (const Polyline& next : outline | std::views::values) {
        joined.number = next.number;
        swapPointGrading(joined.vertices.back(), next.vertices.front());
        joined.vertices.insert(joined.vertices.end(), next.vertices.begin() + 1, next.vertices.end());
    }
    return joined;
}

/// True when an end of one line lies on an end of the other.
bool touches(const Polyline& joined, const Polyline& next)
{
    if (joined.vertices.empty() || next.vertices.empty())
        return false;
    for (const Point* end : {&joined.vertices.front(), &joined.vertices.back()})
        if (coincide(*end, next.vertices.front()) || coincide(*end, next.vertices.back()))
            return true;
    return false;
}

Polyline joinAll(const PolylineMap& outline)
{
    // The way back out of a slit would be dropped as a repeat, and near the outline's start a corner would go with it.
    if (goesRoundWithSlit(outline))
        return joinAsDrawn(outline);

    // The polylines go round the piece in whatever order the file gives them: each one joined next is the
    // lowest-numbered that meets an end of what is joined so far, and only where none does is a gap left.
    std::vector<Polyline> left;
    left.reserve(outline.size());
    std::size_t vertexCount = 0;
    for (Polyline line : outline | std::views::values) {
        // A short stroke among others is a part of the outline, not a loop.
        if (isPolylineClosed(line))
            checkPolyline(line);
        vertexCount += line.vertices.size();
        left.push_back(std::move(line));
    }
    // The joined line holds at most every vertex once, so it is made at that size rather than grown stroke by stroke.
    Polyline joined;
    joined.vertices.reserve(vertexCount);
    while (!left.empty()) {
        const auto touching = std::ranges::find_if(left, [&](const Polyline& line) { return touches(joined, line); });
        const auto chosen = touching == left.end() ? left.begin() : touching;
        Polyline next = std::move(*chosen);
        left.erase(chosen);
        joined.number = std::max(joined.number, next.number);
        if (compareTwoLine(joined, next))
            takeMarks(joined, next);
        else
            std::ranges::move(next.vertices, std::back_inserter(joined.vertices));
    }
    return joined;
}

} // namespace

Polyline resetPolyline(const PolylineMap& outline, bool* goesRound)
{
    const bool firstIsWhole = outline.size() == 1 || (!outline.empty() && isPolylineClosed(outline.begin()->second));
    Polyline joined = firstIsWhole ? outline.begin()->second : joinAll(outline);
    if (goesRound)
        *goesRound = isPolylineClosed(joined);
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
    if (other.vertices.empty())
        return false;
    // A vertex of the line farther than the tolerance outside the other's box, in x or in y, coincides with none of
    // its vertices, so the few that lie near it are picked out first, in one pass, rather than each vertex of the other
    // being looked for along the whole line: joining a long outline asks this of every stroke.
    const Rectangle box = boundsOf(other.vertices);
    std::vector<Point2D> near;
    for (const Point& candidate : line.vertices)
        if (!(box.xMin - candidate.x > kEpsilon || candidate.x - box.xMax > kEpsilon ||
              box.yMin - candidate.y > kEpsilon || candidate.y - box.yMax > kEpsilon))
            near.push_back(candidate.position());
    const auto liesOnLine = [&](const Point& vertex) {
        return std::ranges::any_of(near, [&](Point2D candidate) { return coincide(vertex, candidate); });
    };
    // Two vertices on the line settle it, so the rest of a long line need not be looked up.
    const std::size_t needed = other.vertices.size() == 1 ? 1 : 2;
    std::size_t hits = 0;
    for (const Point& vertex : other.vertices)
        if (liesOnLine(vertex) && ++hits == needed)
            return true;
    return false;
}

void swapPointGrading(Point& target, const Point& source)
{
    target.gradeRule = std::max(target.gradeRule, source.gradeRule);
    target.gradeFlag = target.gradeFlag || source.gradeFlag;
    keepNotch(target, source);
}

} // namespace OrvelSystem::Building
