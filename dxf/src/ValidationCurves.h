// Quality validation curves: a file may draw each line a second time, with more vertices along its curves. The design
// line carries the turn points, notches and rule numbers, the validation curve the shape; merging gives a line with
// both.
#pragma once

#include "Model.h"

#include <list>
#include <vector>

namespace OrvelSystem::DXF {

/// Merges the curves of every block, and orders its polylines: boundary, sew lines, internal lines, cutouts, others.
void qualityValidationCurve(std::list<Section>& sections, double tolerance);

/// Merges the design lines and the curves of one pair of layers: each line takes the lowest-numbered curve left that
/// passes through all its vertices, either way round.
std::vector<Polyline> qualityValidationCurve(std::vector<Polyline> designLines, std::vector<Polyline> curves,
                                             double tolerance, double drawnTwice = 0.0);

/// Gives the design line the curve's further vertices as curve points. A curve that misses a vertex of the design line
/// is not its curve: the result is then false and the line stays as it is. A design vertex that the curve misses
/// within `drawnTwice` of the design vertex before or after it is that vertex drawn twice, and one with it.
bool qualityValidationCurve(Polyline& designLine, const Polyline& curve, double tolerance, double drawnTwice = 0.0);

/// Removes the vertices that repeat the one before them.
void deleteSamePointInLine(std::vector<Polyline>& lines, double tolerance);

/// Merges the curve with the first line of the map that has its ends, as drawn or else the other way round; a line
/// whose end is drawn twice may end within `drawnTwice` of the curve's.
void optimizeCurve(const Polyline& curve, PolylineMap& lines, double drawnTwice = 0.0);

} // namespace OrvelSystem::DXF
