// Grades the control point of a fitted curve by fitting its run again as it lies in each size.
#pragma once

#include "Source/CrbeCreateurs/FittingOptions.h"
#include "Source/CrbeLissage/RunFollowing.h"
#include "Source/Run.h"

namespace OrvelSystem {
class OrvelCurve;
}

namespace OrvelSystem::Geometry {

/// Gives the control point one offset per size, unless no point of the run is graded. A point without offsets
/// stays put; one with too few raises std::out_of_range.
void Grader_Cette_Courbe(PointRun run, OrvelCurve* curve, double tolerance, std::size_t sizeCount,
                         RepeatsInSize repeats);

/// Whether the graded curve keeps to its run, as the run lies in each size, as `keepsToRun` judges it.
bool keepsToRunInEverySize(PointRun run, const OrvelCurve& curve, double tolerance, RepeatsInSize repeats,
                           Between between = Between::SmoothCurve, RunCorners corners = {});

} // namespace OrvelSystem::Geometry
