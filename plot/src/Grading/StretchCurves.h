// A quick way from a run of points to graded curves: one for every ten points, whatever their shape.
// No import uses this.
#pragma once

#include "Building/CurveChain.h"
#include "Building/PointGrading.h"
#include "Building/RuleTable.h"
#include "SharedGeometry.h"

namespace OrvelSystem::Import {

/// For each run, the inner points of its chain of curves: control, joint, control ..., control.
Building::SizePoints mapTomap(Building::SizePoints runs);

/// With `grade`, the control points and joints are graded from `gradedRuns`, which holds each point of the run in every
/// size. They stay ungraded when it lacks a point or a size.
Building::CurveChain createCurve(const Building::ContourPoint& start, const Building::ContourPoint& end,
                                 Building::PointRun run, const Building::RuleTable& rules, bool grade,
                                 const Building::SizePoints& gradedRuns);

} // namespace OrvelSystem::Import
