// The sides of a piece as a sewer sees them: the stretches of its outline from corner to corner.
#pragma once

#include "garmentry/model/Shape.h"

#include <functional>
#include <vector>

namespace OrvelSystem {

class PatternSelection;

/// A line that turns by fewer degrees at a point has no corner there.
inline constexpr double kLeastCornerTurn = 10.0;

/// A closed outline or sew line: a line that has cloth on one side of it.
bool boundsCloth(const Path* path);

/// By how many degrees a closed path turns at a vertex: positive at a corner that points out of the cloth.
double outwardTurnAt(const Path& loop, std::size_t vertex);

/// The stretches that the chosen edges of a closed path make, in its direction and broken at its corners.
std::vector<Run> sidesOf(const Path& loop, const std::function<bool(Id edge)>& isChosen);

/// What a click on a line that bounds cloth means: its segment, which starts at the nearer end. If that is selected,
/// the click means every selected side of the line, the clicked one first.
std::vector<Run> pickedSides(const PatternSelection& pick);

/// Whether one run holds every edge of another.
bool includes(const Shape& shape, const Run& whole, const Run& part);

} // namespace OrvelSystem
