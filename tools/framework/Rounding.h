// How the grid and the Shift key discipline the mouse.
#pragma once

#include "mainstay/Point2D.h"

namespace OrvelSystem {

/// Whether the user snaps to the grid and its step is usable.
bool gridIsOn();

/// The nearest node of a grid laid from the origin; the point itself while the grid is off.
Point2D roundedToGrid(Point2D point, Point2D origin = {});

/// The point turned about the origin into the nearest direction that Shift allows, counted from the reference angle.
Point2D roundedDirection(Point2D point, Point2D origin, double referenceAngle = 0.0);

/// The base point turned about the pivot towards the pointer, so far that a tape from the base point reads whole grid
/// steps. The pointer itself while the grid is off, or when it or the base point lies on the pivot.
Point2D roundedToGridChord(Point2D pointer, Point2D pivot, Point2D base);

/// Rounding noise reads as 0, not as -0.
double withoutNoise(double value);

} // namespace OrvelSystem
