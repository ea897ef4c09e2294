// Rounds the curves that a file draws with too few points, such as a pocket's outline.
#pragma once

#include "Model.h"

namespace OrvelSystem::DXF {

/// An open line that turns by 45 to 65 degrees at two or more curve points gets the points of a spline through its
/// vertices. They move with their neighbours in every size.
void insertPointToCurve(PolylineMap& lines);

} // namespace OrvelSystem::DXF
