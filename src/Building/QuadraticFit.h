// The simplest way from points to curves: one least-squares quadratic for every ten points.
#pragma once

#include "Building/Polyline.h"
#include "Source/Run.h"

#include <vector>

namespace OrvelSystem::Building {

/// The control point of the curve from the first to the last point that follows those between best, with chord
/// lengths as parameters. The run must not be empty.
Point geoQuadricBezierFitting(Geometry::PointRun run);

/// Cuts a run into stretches of at most ten points, each starting with the last point of the one before.
std::vector<Geometry::PointRun> vectorTomap(Geometry::PointRun run);

} // namespace OrvelSystem::Building
