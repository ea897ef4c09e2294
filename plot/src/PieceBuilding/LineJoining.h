// Joins open lines into outlines without the path graph: end to end, or where one ends on an inner vertex of another.
// At such a fork the joined line goes the straighter way, and the other branch is split off. No import uses this.
#pragma once

#include "PlotAnalyse/DxfPieces.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace OrvelSystem::Import {

/// The angle at b between the directions to a and to c, in degrees from -180 to 180.
double angle(Point2D a, Point2D b, Point2D c);

/// The position of the first vertex at p, and the positions of all of them.
std::optional<std::size_t> indexSegment(const std::vector<Point>& line, Point2D p);
std::vector<std::size_t> indexsSegment(const std::vector<Point>& line, Point2D p);

/// Cuts the line at a position and moves its head, or with `fromEnd` its tail turned round, to the split-off lines.
void splitSegment(std::vector<Point>& line, std::size_t position, std::vector<Polyline>& splitOff, bool fromEnd);

/// Joins b into a if they meet; the meeting point then occurs twice. A loop that results is cut free.
bool findSamePoint(Polyline& a, const Polyline& b, std::vector<Polyline>& splitOff);

/// Empties `lines` into records, each with one joined line as its outline and the split-off lines inside.
/// The lines that the others were joined into are appended to `joined`.
std::vector<DxfPieces> connectLine(std::vector<Polyline*>& lines, std::vector<Polyline*>& joined);

/// Puts the line in the place, and under the number, of the first line of the map that has its ends.
void optimizeCurve(Polyline& line, PolylineMap& lines);

} // namespace OrvelSystem::Import
