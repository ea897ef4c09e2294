// Divides a run where it crosses the one curve that was fitted to it. Local sections may end at those places.
#pragma once

#include "Source/CrbeCreateurs/IndexLists.h"
#include "Source/Run.h"

#include <vector>

namespace OrvelSystem::Geometry {

/// The first index, the dividing indices and the last index; nothing for four points or fewer.
Indices Collecter_Intersections(PointRun run, Point2D control);

/// The parts between the crossings, each of three points or more; the two halves when there is no crossing.
std::vector<PointRun> Diviser_Chemin_Intersection(PointRun run, Point2D control);

/// The indices of the ends of the parts, found by position and listed once each.
Indices Recuperer_Indices(PointRun run, const std::vector<PointRun>& parts);

} // namespace OrvelSystem::Geometry
