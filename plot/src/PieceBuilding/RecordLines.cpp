#include "PieceBuilding/RecordLines.h"

#include "Building/CurvePoints.h"
#include "Building/PositionIndex.h"

#include <cmath>
#include <ranges>
#include <vector>

namespace OrvelSystem::Import {

namespace {

/// Strokes of this length or more, in centimetres, are meant as straight.
constexpr double kMaxCurveStroke = 10.0;

} // namespace

void setNotchByDirection(OrvelPoint& point, const Point& vertex)
{
    if (std::abs(vertex.thickness) > kEpsilon)
        point.setNotch(vertex.z > 0.0 ? 1.0 : -1.0, vertex.z, Notch::Wedge);
    else if (vertex.angle == Point::kAngleNotGiven)
        point.setNotch(Point::kAngleNotGiven, Notch::Slit);
    else
        point.setNotch(std::cos(toRadians(vertex.angle)), std::sin(toRadians(vertex.angle)), Notch::Slit);
}

void changePieceLineType(DxfPieces& record)
{
    for (PolylineMap* lines : {&record.outlines, &record.sewLines, &record.internalLines})
        changePointType(*lines, kMaxCurveStroke);
}

void deleteTwoPointMap(PolylineMap& lines)
{
    // Strokes are filed by their middles, which equal ones share in either direction while a fan of strokes does not.
    Building::PositionIndex middles(2.0 * kEpsilon);
    std::vector<const std::vector<Point>*> later;
    std::vector<int> repeated;
    // A lone line has no twin to look for.
    const bool alone = lines.size() < 2;
    for (auto& [key, line] : lines | std::views::reverse) {
        std::vector<Point>& ends = line.vertices;
        if (ends.size() == 3 && isClosed(line))
            ends.erase(ends.begin());
        if (ends.size() != 2 || alone)
            continue;
        const auto isTwin = [&](std::size_t other) {
            return Building::isSameLine(ends[0], ends[1], later[other]->front(), later[other]->back());
        };
        if (middles.find(midpoint(ends[0], ends[1]), isTwin))
            repeated.push_back(key);
        middles.insert(midpoint(ends[0], ends[1]), later.size());
        later.push_back(&ends);
    }
    for (const int key : repeated)
        lines.erase(key);
}

} // namespace OrvelSystem::Import
