// Finding one's way along the paths of a piece, and giving them joints or taking those away.
#pragma once

#include "garmentry/model/Shape.h"
#include "mainstay/Segment2D.h"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace OrvelSystem {

/// The same stretch in its path's direction.
Run forwards(const Shape& shape, const Run& run);
Segment2D chordOf(const Shape& shape, const Run& run);
/// Whether the run's path is a loop that has its inside on the run's left.
bool hasInsideOnLeft(const Shape& shape, const Run& run);

/// The shorter way from one vertex of a path to another.
Run shorterWay(const Shape& shape, Id from, Id to);
/// Along a closed path from the run's end to another vertex, without turning back.
Run onwards(const Shape& shape, const Run& run, Id to);
/// From the run's end on to the next key point; nothing at the end of an open line.
std::optional<Run> segmentAfter(const Shape& shape, const Run& run);

/// The unbroken stretches that the chosen edges make, in the path's direction. A turn of at least that many degrees
/// ends one too.
std::vector<Run> stretchesOf(const Path& path, const std::function<bool(Id edge)>& isChosen,
                             double cornerTurn = std::numeric_limits<double>::max());

/// Cuts an edge into equal stretches of its parameter, which changes the shape of no size.
void subdivideEdge(Shape& shape, Id edge, int stretches);
/// Makes one vertex of two that lie together: the first keeps its place and takes over the edge that left the second.
void weld(Vertex& kept, const Vertex& dropped);
/// Continues an open line by another that starts where it ends.
void continueWith(Path& line, const Path& next);

} // namespace OrvelSystem
