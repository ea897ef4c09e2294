// Finds the curves in a line that a file draws as many short strokes.
#pragma once

#include "Building/Polyline.h"

namespace OrvelSystem::Building {

/// Marks as curve points the plain vertices on a gentle bend between strokes of similar length, both shorter than
/// `maxStroke`.
void changePointType(Polyline& line, double maxStroke);
void changePointType(PolylineMap& lines, double maxStroke);

} // namespace OrvelSystem::Building
