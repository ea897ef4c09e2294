/*
 * Chains open polylines greedily: connectLine takes the first line left, offers it the others
 * through findSamePoint and starts over after each success, until the line closes or none fits.
 * findSamePoint tries plain end-to-end contact first, then a fork of one line on the other, and
 * last cuts off what hangs from a loop. Whatever a fork or loop leaves over collects in one
 * splitOff vector per record, and those leftovers are not offered for joining again.
 */
#include "PieceBuilding/LineJoining.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace OrvelSystem::Import {

namespace {

using Building::coincide;
using Vertices = std::vector<Point>;

constexpr double kSameEnd = 1e-5;

Vertices reversed(Vertices line)
{
    std::ranges::reverse(line);
    return line;
}

Vertices concatenated(Vertices first, const Vertices& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// The line up to a position and from it on; both hold the vertex there.
std::pair<Vertices, Vertices> cutAt(const Vertices& line, std::size_t position)
{
    const auto cut = line.begin() + static_cast<std::ptrdiff_t>(position);
    return {{line.begin(), cut + 1}, {cut, line.end()}};
}

// A cut at the very end of a line leaves a single vertex, which is dropped here as no line.
void keepSplitOff(Vertices vertices, std::vector<Polyline>& splitOff)
{
    if (vertices.size() < 2)
        return;
    Polyline& line = splitOff.emplace_back();
    line.bounds = Building::boundsOf(vertices);
    line.vertices = std::move(vertices);
}

// Both lines must have vertices. Whichever ends meet, the line that is turned round is b, so a
// keeps its direction in the result.
std::optional<Vertices> joinEnds(const Vertices& a, const Vertices& b)
{
    if (coincide(a.back(), b.front()))
        return concatenated(a, b);
    if (coincide(a.back(), b.back()))
        return concatenated(a, reversed(b));
    if (coincide(a.front(), b.back()))
        return concatenated(b, a);
    if (coincide(a.front(), b.front()))
        return concatenated(reversed(b), a);
    return std::nullopt;
}

/// Joins a branch that starts on an inner vertex of the line to the half of the line that continues it better.
std::optional<Vertices> splitSegment(const Vertices& line, const Vertices& branch, std::vector<Polyline>& splitOff)
{
    const std::optional<std::size_t> fork = indexSegment(line, branch.front());
    // A fork on the first or last vertex has no neighbour on one side to measure against.
    // Returning before anything is split off lets the caller try another pairing with splitOff
    // unchanged.
    if (!fork || *fork == 0 || *fork + 1 == line.size() || branch.size() < 2)
        return std::nullopt;
    const auto openingTo = [&](Point2D neighbour) {
        return std::abs(static_cast<float>(angle(neighbour, branch[0], branch[1])));
    };
    const auto [head, tail] = cutAt(line, *fork);
    // The wider opening is the straighter way, and a tie goes to the head. With line (0,0) (1,0)
    // (2,0) and branch (1,0) (2,1), the openings are 135 degrees to the vertex before and 45 to
    // the one after, so the head takes the branch and (1,0) (2,0) is split off.
    const bool goesIntoTail = openingTo(line[*fork - 1]) < openingTo(line[*fork + 1]);
    keepSplitOff(goesIntoTail ? head : tail, splitOff);
    return goesIntoTail ? concatenated(reversed(branch), tail) : concatenated(head, branch);
}

std::optional<Vertices> joinAtFork(const Vertices& line, const Vertices& branch, std::vector<Polyline>& splitOff)
{
    std::optional<Vertices> joined = splitSegment(line, branch, splitOff);
    return joined ? joined : splitSegment(line, reversed(branch), splitOff);
}

/// A line that runs through one of its own ends keeps the loop and loses the rest.
void cutLoopFree(Vertices& line, std::vector<Polyline>& splitOff)
{
    // A line A B C D B has its last point at 1 and 4, so A B is split off and B C D B stays. A
    // line that merely closes on itself passes to the second case, where a cut at 0 removes
    // nothing.
    if (const auto starts = indexsSegment(line, line.front()); starts.size() > 1 && starts[1] + 1 != line.size())
        Import::splitSegment(line, starts[1], splitOff, true);
    else if (const auto ends = indexsSegment(line, line.back()); ends.size() > 1)
        Import::splitSegment(line, ends[0], splitOff, false);
}

bool mayMeet(const Polyline& line, const Polyline& candidate)
{
    // A closed candidate is never joined to another line; it waits in the list until it becomes a
    // record of its own.
    return !isClosed(candidate) && candidate.bounds.xMin <= line.bounds.xMax &&
           line.bounds.xMin <= candidate.bounds.xMax;
}

} // namespace

double angle(Point2D a, Point2D b, Point2D c)
{
    // The remainder folds a full turn, so 270 degrees becomes -90.
    return std::remainder((a - b).angle(c - b), 360.0);
}

std::optional<std::size_t> indexSegment(const Vertices& line, Point2D p)
{
    const std::vector<std::size_t> positions = indexsSegment(line, p);
    return positions.empty() ? std::nullopt : std::optional(positions.front());
}

std::vector<std::size_t> indexsSegment(const Vertices& line, Point2D p)
{
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (coincide(line[i], p))
            positions.push_back(i);
    return positions;
}

void splitSegment(Vertices& line, std::size_t position, std::vector<Polyline>& splitOff, bool fromEnd)
{
    ORVEL_REQUIRE(position < line.size());
    // Both halves are copies, so the line can be overwritten below.
    const auto [head, tail] = cutAt(line, position);
    keepSplitOff(fromEnd ? reversed(tail) : head, splitOff);
    line = fromEnd ? head : tail;
}

bool findSamePoint(Polyline& a, const Polyline& b, std::vector<Polyline>& splitOff)
{
    // The joins read the front and back of both lines, which an empty vector does not have.
    if (a.vertices.empty() || b.vertices.empty())
        return false;
    std::optional<Vertices> joined = joinEnds(a.vertices, b.vertices);
    if (!joined)
        joined = joinAtFork(a.vertices, b.vertices, splitOff);
    if (!joined)
        joined = joinAtFork(b.vertices, a.vertices, splitOff);
    if (!joined)
        return false;
    a.vertices = std::move(*joined);
    cutLoopFree(a.vertices, splitOff);
    a.bounds = a.bounds.united(b.bounds);
    return true;
}

std::vector<DxfPieces> connectLine(std::vector<Polyline*>& lines, std::vector<Polyline*>& joined)
{
    std::vector<DxfPieces> records;
    while (!lines.empty()) {
        // The reference is to the caller's polyline, which grows in place; the pointers in the
        // list are erased without touching what they point to.
        Polyline& line = *joined.emplace_back(lines.front());
        lines.erase(lines.begin());
        std::vector<Polyline> splitOff;
        for (auto candidate = lines.begin(); candidate != lines.end() && !isClosed(line);) {
            if (mayMeet(line, **candidate) && findSamePoint(line, **candidate, splitOff)) {
                lines.erase(candidate);
                // The line has new ends now, so candidates passed over earlier may fit. Each
                // restart follows a removal, so the loop ends.
                candidate = lines.begin();
            } else {
                ++candidate;
            }
        }
        DxfPieces& record = records.emplace_back();
        record.outlines[0] = line;
        for (int key = 1; Polyline & branch : splitOff)
            record.internalLines[key++] = std::move(branch);
    }
    return records;
}

void optimizeCurve(Polyline& line, PolylineMap& lines)
{
    const auto twin =
        std::ranges::find_if(lines, [&](const auto& entry) { return haveSameEnds(entry.second, line, kSameEnd); });
    if (twin == lines.end())
        return;
    // The number has to be read before the erase destroys the twin. Without a twin, neither line
    // nor map changes.
    line.number = twin->second.number;
    lines.erase(twin);
    addToPolylineMap(line, lines);
}

} // namespace OrvelSystem::Import
