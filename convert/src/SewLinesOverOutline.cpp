#include "SewLinesOverOutline.h"

#include "Building/OutlineJoining.h"

#include <optional>
#include <utility>

namespace OrvelSystem::Converter {
namespace {

using Building::boundsOf;
using Building::coincide;
using Building::encloses;
using Building::isPolylineClosed;

/// A point that strays further than this from the mirror line is never one of its ends.
constexpr double kLargestDeviation = 1e5;

bool isVertical(const Line& line)
{
    return std::abs(line.start.x - line.end.x) <= kEpsilon;
}

/// The distance from a vertical line; for any other, the difference in slope as seen from its start.
double deviationFrom(const Line& line, Point2D point)
{
    const auto slopeTo = [&line](Point2D to) { return (line.start.y - to.y) / (line.start.x - to.x); };
    if (isVertical(line))
        return std::abs(line.start.x - point.x);
    return coincide(point, line.start) ? 0.0 : std::abs(slopeTo(point) - slopeTo(line.end));
}

/// The first of the vertices that deviate least, leaving out those at `taken`.
std::optional<Point2D> nearestInLine(const Line& line, const Polyline& outline, std::optional<Point2D> taken = {})
{
    std::optional<Point2D> nearest;
    double least = kLargestDeviation;
    for (const Point& vertex : outline.vertices) {
        const double deviation = deviationFrom(line, vertex);
        if (deviation < least && !(taken && coincide(vertex, *taken))) {
            least = deviation;
            nearest = vertex.position();
        }
    }
    return nearest;
}

void moveMirrorLineOnto(const Polyline& outline, Line& mirror)
{
    const std::optional<Point2D> best = nearestInLine(mirror, outline);
    const std::optional<Point2D> second = nearestInLine(mirror, outline, best);
    if (!best || !second)
        return;
    const auto along = isVertical(mirror) ? &Point2D::y : &Point2D::x;
    const bool bestIsBeyondEnd = (mirror.start - mirror.end).*along * (mirror.end - *best).*along >= 0.0;
    mirror.start.moveTo(bestIsBeyondEnd ? *second : *best);
    mirror.end.moveTo(bestIsBeyondEnd ? *best : *second);
}

void reverseBorderSew(converterpiece& piece, int key)
{
    Polyline& sewLine = piece.sewLines.at(key);
    if (piece.hasMirrorLine())
        moveMirrorLineOnto(sewLine, piece.mirrorLine);
    Polyline outline = std::exchange(sewLine, std::move(piece.outlines.begin()->second));
    piece.outlines.clear();
    piece.outlines.emplace(0, std::move(outline));
}

/// Makes internal lines of the sew lines that pass the test, which takes a key and a line.
template <typename Test>
void moveSew2Internal(converterpiece& piece, const Test& test)
{
    for (auto entry = piece.sewLines.begin(); entry != piece.sewLines.end();) {
        if (test(entry->first, entry->second))
            add2PolylineMap(piece.internalLines, std::move(piece.sewLines.extract(entry++).mapped()));
        else
            ++entry;
    }
}

/// On a half piece the seam stops at the fold, so there an open line may be the whole seam too.
bool mayBeWholeSeam(const converterpiece& piece, const Polyline& line)
{
    return !line.vertices.empty() && (piece.hasMirrorLine() || isPolylineClosed(line));
}

std::optional<int> outermostSeam(const converterpiece& piece)
{
    std::optional<int> chosen;
    Rectangle chosenBounds;
    for (const auto& [key, line] : piece.sewLines) {
        const Rectangle bounds = boundsOf(line.vertices);
        if (mayBeWholeSeam(piece, line) && (!chosen || encloses(bounds, chosenBounds))) {
            chosen = key;
            chosenBounds = bounds;
        }
    }
    return chosen;
}

} // namespace

void handleOverSewline(converterpiece& piece)
{
    if (piece.outlines.empty() || piece.outlines.begin()->second.vertices.empty())
        return;
    const Rectangle outline = boundsOf(piece.outlines.begin()->second.vertices);
    const auto sticksOut = [&outline](const Polyline& line) {
        return !line.vertices.empty() && !encloses(outline, boundsOf(line.vertices));
    };
    moveSew2Internal(piece, [&](int, const Polyline& line) { return !mayBeWholeSeam(piece, line) && sticksOut(line); });

    const std::optional<int> chosen = outermostSeam(piece);
    if (!chosen)
        return;
    if (const Polyline& seam = piece.sewLines.at(*chosen); sticksOut(seam)) {
        if (encloses(boundsOf(seam.vertices), outline))
            reverseBorderSew(piece, *chosen);
        else
            moveSew2Internal(piece, [&](int key, const Polyline&) { return key == *chosen; });
    }
    if (piece.sewLines.size() > 1)
        moveSew2Internal(piece,
                         [&](int key, const Polyline& line) { return key != *chosen && isPolylineClosed(line); });
}

} // namespace OrvelSystem::Converter
