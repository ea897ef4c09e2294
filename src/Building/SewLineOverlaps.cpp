/*
 * Trims sew lines against the outline and sorts them against the internal lines. For the outline,
 * the positions of the vertices that lie on it are collected by key, and resetLine rebuilds the
 * map from the stretches between them. The other two entry points compare line ends: one drops sew
 * lines that repeat an internal line, the other hands over what follows a break in the numbering.
 * They change the caller's maps in place.
 */
#include "Building/SewLineOverlaps.h"

#include "Building/LineChains.h"
#include "Building/PositionIndex.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <utility>

namespace OrvelSystem::Building {

namespace {

constexpr double kSameEnd = 1e-5;

void close(Polyline& line)
{
    line.vertices.push_back(line.vertices.front());
}

/// A sew line does not end in the middle of a curve: it goes on round to its other end.
void closeAtCurvePoint(Polyline& line, const TrimRules& rules)
{
    std::vector<Point>& vertices = line.vertices;
    const bool staysAsClosed = isClosed(line) && !rules.closeAgain;
    if (isCurvePoint(vertices.back())) {
        // The closing vertex gives way to a fresh copy of the first one, so that the line does not
        // end in two vertices at one place.
        if (staysAsClosed)
            vertices.pop_back();
        close(line);
    } else if (isCurvePoint(vertices.front()) && !staysAsClosed) {
        vertices.insert(vertices.begin(), vertices.back());
    }
}

Polyline stretchOf(const Polyline& line, std::size_t first, std::size_t last, int number)
{
    Polyline stretch;
    stretch.number = number;
    stretch.vertices.assign(&line.vertices.at(first), &line.vertices.at(last) + 1);
    endCurvesAt(stretch.vertices.front());
    endCurvesAt(stretch.vertices.back());
    return stretch;
}

/// Files the stretches of one line from the key `base` on. Returns their number, not counting a tail.
int cutLine(const Polyline& line, const std::vector<std::size_t>& positions, int base, PolylineMap& stretches)
{
    int count = 0;
    std::size_t from = 0;
    std::size_t adjacent = 0;
    for (const std::size_t position : positions) {
        // Overlaps at neighbouring positions have only a single stroke between them, which is
        // dropped. With eight vertices and overlaps 2, 3 and 6 the stretches are 0-2 and 3-6, the
        // tail is 6-7, and the count is 2.
        if (position > adjacent)
            addToPolylineMap(stretchOf(line, from, position, base + count++), stretches);
        from = position;
        adjacent = position + 1;
    }
    // On a closed line the tail ends where the first stretch can begin, so connectLine is run with
    // both in the map.
    if (adjacent < line.vertices.size()) {
        addToPolylineMap(stretchOf(line, from, line.vertices.size() - 1, base + count), stretches);
        connectLine(stretches);
    }
    return count;
}

/// Finds the first internal line that has the sew line's ends, and closes it.
bool closeTwinOf(const Polyline& sewLine, PolylineMap& internalLines)
{
    const std::vector<Point>& sew = sewLine.vertices;
    if (sew.size() < 2)
        return false;
    const Point* end = &sew.back();
    for (Polyline& line : internalLines | std::views::values) {
        if (line.vertices.size() < kSmallestLoop)
            continue;
        const bool isOpen = !isClosed(line);
        // A closed sew line repeats an open line when only its closing stroke is more.
        if (isOpen && isClosed(sewLine))
            end = &sew[sew.size() - 2];
        if (!isSameLine(sew.front(), *end, line.vertices.front(), line.vertices.back()))
            continue;
        if (isOpen)
            close(line);
        return true;
    }
    return false;
}

bool isBreak(const PolylineMap::value_type& earlier, const PolylineMap::value_type& later)
{
    const Polyline& a = earlier.second;
    const Polyline& b = later.second;
    const bool continues =
        !a.vertices.empty() && !b.vertices.empty() && isSamePos(a.vertices.back(), b.vertices.front(), kSameEnd);
    // Numbers 3 and 4 follow on; 3 and 5 are a break, unless the later line starts where the
    // earlier one ends.
    return b.number - 1 > a.number && !continues;
}

void moveToInternalLines(Polyline line, PolylineMap& internalLines)
{
    if (line.vertices.empty())
        return;
    // One shared end is enough, front with front or back with back, and the first such line gives
    // way to the moved one.
    const auto twin = std::ranges::find_if(internalLines, [&](const auto& entry) {
        const std::vector<Point>& other = entry.second.vertices;
        return !other.empty() && (isSamePos(other.front(), line.vertices.front(), kSameEnd) ||
                                  isSamePos(other.back(), line.vertices.back(), kSameEnd));
    });
    if (twin != internalLines.end())
        internalLines.erase(twin);
    if (line.vertices.size() >= kSmallestLoop && !isSamePos(line.vertices.front(), line.vertices.back(), kSameEnd))
        close(line);
    addToPolylineMap(std::move(line), internalLines);
}

} // namespace

void deleteOverPointInSewAndOutline(const PolylineMap& outline, PolylineMap& sewLines, const TrimRules& rules)
{
    if (outline.empty())
        return;
    PositionIndex border(rules.onOutline);
    for (const Point& vertex : outline.begin()->second.vertices)
        border.insert(vertex, 0);

    Overlaps overlaps;
    for (auto& [key, line] : sewLines) {
        // The entry is made for short lines as well: resetLine carries over only lines that have
        // one, so a line left out would vanish.
        std::vector<std::size_t>& positions = overlaps[key];
        if (line.vertices.size() < kSmallestLoop)
            continue;
        // This has to come before the positions are taken, since a vertex put in at the front
        // shifts all the others by one.
        closeAtCurvePoint(line, rules);
        for (std::size_t i = 0; i < line.vertices.size(); ++i)
            if (border.contains(line.vertices[i]))
                positions.push_back(i);
    }
    resetLine(sewLines, overlaps);
}

void resetLine(PolylineMap& lines, const Overlaps& overlaps)
{
    if (overlaps.empty())
        return;
    PolylineMap stretches;
    int shift = 0;
    for (const auto& [key, positions] : overlaps) {
        if (positions.size() < 2)
            stretches[key + shift] = std::move(lines[key]);
        else
            shift += cutLine(lines[key], positions, key + shift, stretches);
    }
    lines = std::move(stretches);
}

bool isSameLine(const Point& p1, const Point& p2, const Point& p3, const Point& p4)
{
    return (coincide(p1, p3) && coincide(p2, p4)) || (coincide(p2, p3) && coincide(p1, p4));
}

void deleteOverPointInSewAndinternalline(PolylineMap& sewLines, PolylineMap& internalLines)
{
    // The predicate also acts: when it answers true, the matching internal line has been closed if
    // it was open.
    std::erase_if(sewLines, [&](const auto& entry) { return closeTwinOf(entry.second, internalLines); });
}

void sewingLinesToInternalLine(PolylineMap& sewLines, PolylineMap& internalLines)
{
    auto line = std::ranges::adjacent_find(sewLines, isBreak);
    if (line == sewLines.end())
        return;
    // The search stops at the line before the break, so the loop steps on once; erase then gives
    // the next line.
    for (++line; line != sewLines.end(); line = sewLines.erase(line))
        moveToInternalLines(std::move(line->second), internalLines);
}

} // namespace OrvelSystem::Building
