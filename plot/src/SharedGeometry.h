// The names that the plot import takes from the geometry library.
#pragma once

#include "Source/Errors.h"
#include "Source/Geometries2D.h"
#include "Source/Point.h"
#include "Source/Segment.h"

namespace OrvelSystem::Import {

using Geometry::AssertionError;
using Geometry::Distance;
using Geometry::isSamePos;
using Geometry::Normalise;
using Geometry::Point;
using Geometry::Segment;

} // namespace OrvelSystem::Import
