// Moves several points of one size at once, and with them the whole of each curve that ends in one.
#pragma once

#include "garmentry/model/Shape.h"

#include <unordered_map>

namespace OrvelSystem {

/// Where points lie in one size; an edge's id names its control.
using Positions = std::unordered_map<Id, Point2D>;

/// What lies between a named point and the next named or key point is turned and stretched along, so it stays smooth.
void movePoints(Shape& shape, const Positions& positions);

} // namespace OrvelSystem
