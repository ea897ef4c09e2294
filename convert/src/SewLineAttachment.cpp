/*
 * Ties sew line ends to the outline by turning the places where they meet into outline vertices.
 * sewPointToBorderPoint first brings both sets of lines into shape, then hands locateOnOutline to
 * the attaching step as a callback. For each end the callback tries the outline's vertices and
 * segments in turn, and the end's own hit carries the best place from one try to the next.
 */
#include "SewLineAttachment.h"

#include "Building/LineChains.h"
#include "Building/OutlineJoining.h"
#include "Building/SewLineEnds.h"

namespace OrvelSystem::Converter {
namespace {

using namespace Building;

/// An end nearer than this to a vertex goes in right after it, however near it is to another segment.
constexpr double MAX_DIS = 0.1;

void deleteOverLineInSewAndOutline(const std::vector<Point>& outline, PolylineMap& sewLines)
{
    // The comparison is by position, so a repeat has to start at the outline's first vertex and
    // run the same way. Against A, B, C, D, A a sew line A, B, C matches in all 3 vertices and
    // goes, while B, C, D stays. The modulo needs an outline that is not empty.
    std::erase_if(sewLines, [&outline](const auto& entry) {
        const std::vector<Point>& vertices = entry.second.vertices;
        std::size_t same = 0;
        while (same < vertices.size() && coincide(vertices[same], outline[same % outline.size()]))
            ++same;
        return vertices.size() < 2 || same == vertices.size();
    });
}

/// Tries the vertex at `index`, and the segment that starts there, as the place of the end.
void checkPoit2Bordline(std::vector<Point>& vertices, std::size_t index, int key, SewLineEnd& end)
{
    Point& vertex = vertices[index];
    const double toVertex = Distance(end.point, vertex);
    if (markIfMet(vertex, end.point)) {
        end.hit.onVertex = true;
    } else if (toVertex < MAX_DIS) {
        end.hit = {false, key, index + 1, toVertex};
    } else if (index + 1 < vertices.size() && liesOver(end.point, vertex, vertices[index + 1])) {
        const double toSegment = distancePoint2Line(end.point, vertex, vertices[index + 1]);
        // On a tie the later segment wins.
        if (toSegment <= end.hit.distance)
            end.hit = {false, key, index + 1, toSegment};
    }
}

void locateOnOutline(PolylineMap& outlines, SewLineEnd& start, SewLineEnd& end)
{
    for (SewLineEnd* each : {&start, &end}) {
        for (auto& [key, line] : outlines) {
            for (std::size_t i = 0; i < line.vertices.size() && !each->hit.onVertex; ++i)
                checkPoit2Bordline(line.vertices, i, key, *each);
        }
    }
}

} // namespace

int sewPointToBorderPoint(PolylineMap& outlines, PolylineMap& sewLines, double tolerance, bool hasMirror)
{
    if (outlines.empty() || outlines.begin()->second.vertices.empty())
        return 0;
    Polyline& outline = outlines.begin()->second;
    // Segments are tried only between neighbours in the list, so without the repeated first vertex
    // a square's fourth side would never be tried.
    if (!isPolylineClosed(outline))
        outline.vertices.push_back(outline.vertices.front());

    connectLine(sewLines, Rescan::No);
    deleteOverLineInSewAndOutline(outline.vertices, sewLines);
    if (hasMirror)
        openAtMirrorLine(sewLines);

    if (sewLines.size() == 1)
        return oneSewPointToBorderPoint(outlines, sewLines.begin()->second, tolerance,
                                        {.locate = locateOnOutline, .trustEndWithStart = true});
    // With several lines left no ends are counted, and for a piece with a mirror line addPieces
    // then adds outline and sew lines separately.
    multiSewPointToBorderPoint(outlines, sewLines, tolerance, locateOnOutline);
    return 0;
}

} // namespace OrvelSystem::Converter
