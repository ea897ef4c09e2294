// Chains the sew lines or the internal lines of a piece, and prepares the chains for becoming contours.
#pragma once

#include "Building/Polyline.h"

#include <vector>

namespace OrvelSystem::Building {

struct ChainRules {
    /// A line that meets the chain's end with its own end is turned round and joined.
    bool joinReversed = false;
    /// Closed lines are joined, and a chain that has closed goes on growing.
    bool joinClosed = false;
    /// Graded ends are joined only if they touch in every size. A joint can follow only one of two ends that part.
    bool inEverySize = false;
};

/// Cuts the lines into chains. Each starts with the lowest-numbered line left. Where lines keep their direction, it
/// grows at its end by the lowest-numbered line that touches it. Where they may be turned round, it grows at both
/// ends through the joints that the drawing settles: where several ends meet, those that run on straightest are
/// joined. Lines without vertices are dropped.
std::vector<Polyline> sortPolyline(PolylineMap lines, const ChainRules& rules);

/// Whether lines that were passed over are tried again after a join.
enum class Rescan { Yes, No };

/// Joins lines whose ends coincide, at either end and in either direction, under the lowest of their keys.
void connectLine(PolylineMap& lines, Rescan rescan = Rescan::Yes);

/// True when the line, taken as closed, runs counter-clockwise.
bool vectorDire(const Polyline& line);

/// Makes a lone sew line run the way of the outline, and start from its end when it would start on a curve point.
void revertSewingLine(const PolylineMap& outline, std::vector<Polyline>& chains);

/// No chain ends on a curve point.
void changeLineEndPointType(std::vector<Polyline>& chains);

/// No curve is fitted through a vertex that two chains share.
void changeTypePointOfIntersection(std::vector<Polyline>& chains);

} // namespace OrvelSystem::Building
