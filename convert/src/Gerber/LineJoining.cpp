/*
 * Grows polylines end to end. A new line is tried against those already filed; on a match its
 * vertices move into the filed one, which keeps its key in the map. A refused line stays
 * unchanged, so that it can be tried against the next.
 */
#include "Gerber/LineJoining.h"

#include <QDebug>

#include <algorithm>
#include <iterator>
#include <optional>

namespace OrvelSystem::Converter {
namespace {

constexpr double kTouching = 0.001;
constexpr double kStraightJunction = 0.1;

/// Which end of a line meets which end of the one that is joined to it.
struct Contact {
    bool atStart;
    bool withStart;
};

bool isPlain(const Point& vertex)
{
    return vertex.type == PointType::Plain;
}

const Point& endOf(const Polyline& line, bool start)
{
    return start ? line.vertices.front() : line.vertices.back();
}

std::optional<Contact> findContact(const Polyline& line, const Polyline& other)
{
    for (const Contact contact : {Contact{true, false}, {false, false}, {true, true}, {false, true}}) {
        if (endOf(line, contact.atStart).equals(endOf(other, contact.withStart), kTouching))
            return contact;
    }
    return std::nullopt;
}

/// Lines with curves or notches belong together only when they have one number.
bool canBeConnected(const Polyline& a, const Polyline& b)
{
    return a.number == b.number ||
           (std::ranges::all_of(a.vertices, isPlain) && std::ranges::all_of(b.vertices, isPlain));
}

void dropIfStraight(std::vector<Point>& vertices, std::size_t index)
{
    // The junction is an end of the result where one of the two lines had a single vertex; it then
    // lacks a neighbour to compare with.
    if (index == 0 || index + 1 == vertices.size())
        return;
    const auto junction = vertices.begin() + static_cast<std::ptrdiff_t>(index);
    if (std::all_of(junction - 1, junction + 2, isPlain) &&
        Geometry::isSameLine(junction[-1], junction[0], junction[1], kStraightJunction))
        vertices.erase(junction);
}

/// On success `other` is used up.
bool mergeLines(Polyline& line, Polyline& other)
{
    const std::optional<Contact> contact = findContact(line, other);
    if (!contact || !canBeConnected(line, other))
        return false;

    std::vector<Point>& vertices = line.vertices;
    std::vector<Point>& added = other.vertices;
    // The shared vertex stays once, as this line's own. The other's copy is erased next, so its
    // notch has to be taken over first.
    Building::keepNotch(contact->atStart ? vertices.front() : vertices.back(), endOf(other, contact->withStart));
    added.erase(contact->withStart ? added.begin() : added.end() - 1);
    // Start on start, or end on end, means that the two run against each other. A B C and E D C
    // meet at C: E D is left, is turned to D E, and gives A B C D E.
    if (contact->atStart == contact->withStart)
        other.reverse();
    // Taken before the insertion changes the size: C has index 2 in that example.
    const std::size_t junction = contact->atStart ? added.size() : vertices.size() - 1;
    vertices.insert(contact->atStart ? vertices.begin() : vertices.end(), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
    dropIfStraight(vertices, junction);
    return true;
}

// A new part can bridge two filed lines: with A-B and C-D filed, B-C lengthens the first to A-C,
// which then meets C-D here.
void mergeFirstPair(PolylineMap& lines)
{
    for (auto first = lines.begin(); first != lines.end(); ++first) {
        for (auto second = std::next(first); second != lines.end(); ++second) {
            if (mergeLines(first->second, second->second)) {
                lines.erase(second);
                return;
            }
        }
    }
}

} // namespace

void connectTo(PolylineMap& lines, Polyline line)
{
    for (auto& entry : lines) {
        if (mergeLines(entry.second, line)) {
            mergeFirstPair(lines);
            return;
        }
    }
    add2PolylineMap(lines, std::move(line));
}

void add2Interline(converterpiece& piece, Polyline line)
{
    if (line.vertices.size() >= 2) {
        connectTo(piece.internalLines, std::move(line));
        return;
    }
    qDebug() << "********************* piece " << piece.name << " Invalid dot number " << line.vertices.size()
             << " ********************";
}

} // namespace OrvelSystem::Converter
