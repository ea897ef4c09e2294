// Makes one curve of the document model from one run. A null result means that the run has no curve.
#pragma once

#include "Source/CrbeLissage/Lissage.h"
#include "Source/CrbeLissage/RunFollowing.h"
#include "Source/Run.h"
#include "garmentry/model/OrvelCurve.h"

#include <memory>

namespace OrvelSystem::Geometry {

/// The better of the two fits of a run. A run without length raises AssertionError.
Fit Faire_Fits(PointRun run, double tolerance);

/// The curve of a whole piece, with the offsets of its ends. Two points give a straight curve; a closed run, and
/// three points that fold back on themselves, give none.
std::unique_ptr<OrvelCurve> Construire_La_Courbe1(PointRun run, Point2D control);

/// Fits a section by one method, and builds its curve when that follows it within the tolerance and keeps to it.
std::unique_ptr<OrvelCurve> Construire_Une_Courbe(double tolerance, PointRun run, bool selonT,
                                                  Between between = Between::SmoothCurve, RunCorners corners = {});

/// A curve whose ends carry no offsets; none for two points or a closed run.
std::unique_ptr<OrvelCurve> Construire_La_Courbe(PointRun run, Point2D control);

/// Whether the run's curve, although it fits, swings out of the run's bounds by more than the tolerance.
bool Courbe_Deborde_Rect(PointRun run, double tolerance, bool selonT);

} // namespace OrvelSystem::Geometry
