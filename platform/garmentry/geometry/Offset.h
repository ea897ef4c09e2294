// Parallels: the line that keeps one distance from another. A positive distance lies to the left of the direction.
#pragma once

#include "garmentry/geometry/Chain.h"

#include <span>
#include <vector>

namespace OrvelSystem {

/// How far a parallel may stray from its distance, in centimetres.
inline constexpr double kOffsetTolerance = 0.002;

/// The parallel of one edge as one edge: exact in place and direction at both ends, and in between only for a gentle
/// curve.
Bezier offsetEdge(const Bezier& edge, double distance);

/// Into how many equal stretches of its parameter an edge must be cut, so that offsetEdge() serves for each.
int offsetSteps(const Bezier& edge, double distance);

/// The parallels of one line in each of its sizes, each at its own distance. They all get as many edges, since a curve
/// that has to be cut in one size is cut alike in all. Corners are mitred. Short edges inside a corner, and a
/// curve that is tighter than the distance, have no room for a parallel and are passed over.
std::vector<Chain> offsetChains(std::span<const Chain> sizes, std::span<const double> distances, bool closed);

/// The same parallels, not yet put together: for each edge of the line, its stretch of the parallel in each size.
std::vector<std::vector<Chain>> offsetEdges(std::span<const Chain> sizes, std::span<const double> distances,
                                            bool closed);

/// Takes out the edges that have a length in no size, but leaves at least one.
void dropEmptyEdges(std::span<Chain> sizes);
Chain offsetChain(const Chain& chain, double distance, bool closed);

} // namespace OrvelSystem
