// What a plotter draws on an outline besides the outline itself: notch ticks, and the lines that divide a piece.
#pragma once

#include "PlotAnalyse/DxfPieces.h"
#include "Source/Rings.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace OrvelSystem::Import {

/// Plotted notch ticks are some millimetres long; a stroke from the edge that is longer is an inner line (cm).
inline constexpr double kLongestTick = 1.0;

/// A mark or a line this far outside every piece still belongs to the nearest (cm).
inline constexpr double kMarkReach = 1.0;

/// A short straight stroke from a point of an outline, or out and back along itself from there.
struct Tick {
    Point2D foot;
    Point2D tip;
};

/// The tick that a stretch of a stroke draws, when it is one: straight, at most `kLongestTick` long, and going out and
/// back along itself when its ends meet. `fromStart` tells which end lies on the outline when the two ends differ.
std::optional<Tick> tickOf(const std::vector<Point>& stretch, bool fromStart);

using Geometry::distanceToLine;
using Geometry::doubleSignedArea;

/// Whether every vertex and edge middle of `inner` lies inside the closed ring `outer` or on its edge.
bool liesWithin(const std::vector<Point>& inner, const std::vector<Point>& outer);

/// Makes the point of the record's outline nearest to `at` a notch with the given direction in degrees, adding a vertex
/// there when none lies within `reach`. False, and nothing changes, when the outline passes farther than `reach`
/// from `at` or the record has no outline. An angle of `Point::kAngleNotGiven` leaves the direction to the contour.
bool addNotch(DxfPieces& record, Point2D at, double angle, double reach);

/// How far the nearest vertex of a line lies from a closed ring. For a point, the curve library's own answers.
using Geometry::distanceToRing;
double distanceToRing(const std::vector<Point>& line, const std::vector<Point>& ring);

/// How much of a line's length lies inside a closed ring or on its edge (cm).
double lengthInside(const std::vector<Point>& line, const std::vector<Point>& ring);

/// The direction of a tick as a notch, in degrees: into the piece, whichever side of the edge it was plotted on.
double notchAngle(const Tick& tick, const std::vector<Point>& outline);

/// A place, to a millionth of a centimetre.
std::pair<std::int64_t, std::int64_t> placeOf(Point2D point);

} // namespace OrvelSystem::Import
