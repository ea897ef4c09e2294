// Moves several points of one size at once, and with them the whole of each curve that ends in one.
#pragma once

#include "garmentry/model/Shape.h"

#include <set>
#include <unordered_map>

namespace OrvelSystem {

/// Where points lie in one size; an edge's id names its control.
using Positions = std::unordered_map<Id, Point2D>;

/// What lies between a named point and the next named or key point is turned and stretched along, so it stays smooth.
void movePoints(Shape& shape, const Positions& positions);

/// Moves, turns or mirrors these vertices, marks and texts, with their notches and the curves between them.
void transformPoints(Shape& shape, const std::set<Id>& points, const Transform2D& transform);

/// Lays the run along the chain as Shape::replaceRun() does, but its neighbours follow as a whole and get no kink.
bool relayRun(Shape& shape, const Run& run, const Chain& chain);

} // namespace OrvelSystem
