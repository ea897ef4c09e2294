// Removes from a piece's sew lines what its outline or its internal lines already draw.
#pragma once

#include "Building/Polyline.h"

#include <cstddef>
#include <map>
#include <vector>

namespace OrvelSystem::Building {

struct TrimRules {
    /// How near to a vertex of the outline a vertex of a sew line lies on it.
    double onOutline = kEpsilon;
    /// A sew line with a curve point at an end is closed by a copy of its other end: even when it is closed already?
    bool closeAgain = false;
};

/// For each sew line, by key, the ascending positions of its vertices that lie on the outline.
using Overlaps = std::map<int, std::vector<std::size_t>>;

/// Keeps of the sew lines the stretches that leave the outline's first polyline.
void deleteOverPointInSewAndOutline(const PolylineMap& outline, PolylineMap& sewLines, const TrimRules& rules);

/// Cuts the lines at their overlaps and drops the strokes that run from one overlap straight to the next.
void resetLine(PolylineMap& lines, const Overlaps& overlaps);

/// True when the lines p1-p2 and p3-p4 have the same ends, in either direction.
bool isSameLine(const Point& p1, const Point& p2, const Point& p3, const Point& p4);

/// Removes each sew line that has the ends of an internal line, and closes that internal line.
void deleteOverPointInSewAndinternalline(PolylineMap& sewLines, PolylineMap& internalLines);

/// Moves the sew lines after the first break in their sequence to the internal lines, closed.
void sewingLinesToInternalLine(PolylineMap& sewLines, PolylineMap& internalLines);

} // namespace OrvelSystem::Building
