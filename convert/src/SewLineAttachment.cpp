#include "SewLineAttachment.h"

#include "Building/LineChains.h"
#include "Building/OutlineJoining.h"
#include "Building/SewLineCrossing.h"
#include "Building/SewLineEnds.h"

namespace OrvelSystem::Converter {
namespace {

using namespace Building;

/// An end nearer than this to a vertex goes in right after it, however near it is to another segment.
constexpr double MAX_DIS = 0.1;

void deleteOverLineInSewAndOutline(const std::vector<Point>& outline, PolylineMap& sewLines)
{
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

/// An end that was placed after the last vertex of its polyline has no segment to go into.
bool hasSegment(const PolylineMap& outlines, const SewLineEnd& end)
{
    return end.hit.nextIndex < outlines.at(end.hit.lineKey).vertices.size();
}

int attachOnlySewLine(PolylineMap& outlines, Polyline& sewLine, double tolerance)
{
    if (!hasFreeEnds(sewLine))
        return 0;
    auto [start, end] = locateEnds(outlines, sewLine, locateOnOutline);

    const bool takeStart = start.hit.isWithin(farDistance(tolerance)) && hasSegment(outlines, start);
    bool takeEnd = end.hit.isWithin(farDistance(tolerance));
    const bool startIsOff = takeStart && !start.hit.isWithin(nearDistance(tolerance));
    // Beside a start that lies on the outline, the end goes in as it is.
    const bool endIsOff = takeEnd && !end.hit.isWithin(nearDistance(tolerance)) && (startIsOff || !takeStart);
    const bool startMoved = startIsOff && projectEnd(outlines, start);
    const bool endMoved = endIsOff && hasSegment(outlines, end) && projectEnd(outlines, end);
    if ((startIsOff || endIsOff) && !isPolygone(sewLine, start.point, end.point)) {
        if (startIsOff)
            return 0;
        takeEnd = false;
    }

    if (takeEnd && !takeStart && endIsOff && !hasSegment(outlines, end))
        outlines.at(end.hit.lineKey).vertices.push_back(end.point);
    else
        insertEnds(outlines, takeStart ? &start : nullptr, takeEnd ? &end : nullptr);
    if (startMoved)
        sewLine.vertices.insert(sewLine.vertices.begin(), start.point);
    if (takeEnd && endMoved)
        sewLine.vertices.push_back(end.point);
    return int{takeStart || start.hit.onVertex} + int{takeEnd || end.hit.onVertex};
}

} // namespace

int sewPointToBorderPoint(PolylineMap& outlines, PolylineMap& sewLines, double tolerance, bool hasMirror)
{
    if (outlines.empty() || outlines.begin()->second.vertices.empty())
        return 0;
    Polyline& outline = outlines.begin()->second;
    if (!isPolylineClosed(outline))
        outline.vertices.push_back(outline.vertices.front());

    connectLine(sewLines, Rescan::No);
    deleteOverLineInSewAndOutline(outline.vertices, sewLines);
    if (hasMirror)
        openAtMirrorLine(sewLines);

    if (sewLines.size() == 1)
        return attachOnlySewLine(outlines, sewLines.begin()->second, tolerance);
    multiSewPointToBorderPoint(outlines, sewLines, tolerance, locateOnOutline);
    return 0;
}

} // namespace OrvelSystem::Converter
