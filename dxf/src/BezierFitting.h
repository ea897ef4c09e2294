// The DXF import's way from a run of points to curves: halve the run until one quadratic follows each part
// in every size.
#pragma once

#include "Building/CurveChain.h"
#include "Model.h"

#include <cstddef>
#include <map>
#include <vector>

namespace OrvelSystem::DXF {

/// A RunFitter. Throws std::out_of_range when a graded point has fewer offsets than there are sizes.
CurveChain createBezierCurve(const ContourPoint& start, const ContourPoint& end, PointRun run, std::size_t sizeCount,
                             const Building::RunSurroundings& around = {});

/// Each run as the points of a chain of curves, one for every ten points: start, control, joint, control ..., end.
/// A last stretch of two points is straight and has no control point.
std::map<int, std::vector<Point>> mapTomap(const std::map<int, std::vector<Point*>>& runs);

} // namespace OrvelSystem::DXF
