// Closed lines that run over themselves: finding that out, and keeping only what is seen from outside.
#pragma once

#include "garmentry/geometry/Chain.h"

#include <cstddef>
#include <span>
#include <vector>

namespace OrvelSystem {

struct BoundaryPoint {
    Point2D position;
    /// The side of the polygon along which the boundary goes on; side i leaves point i.
    std::size_t side = 0;
};

/// The way round the outside of a polygon, counter-clockwise: without the loops and pockets inside it, and without what
/// hangs on to it by a single point.
std::vector<BoundaryPoint> outerBoundary(std::span<const Point2D> polygon);

/// Whether a closed line meets itself anywhere but from one edge to the next.
bool crossesItself(const Chain& loop);

} // namespace OrvelSystem
