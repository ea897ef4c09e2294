// Joins the polylines of an outline, which may run either way or repeat one another, into one line.
#pragma once

#include "Building/Polyline.h"

namespace OrvelSystem::Building {

/// The outline as one line that does not repeat its first vertex. A closed first polyline hides the others. The
/// others are joined end to end, whatever their order and direction in the file, from the lowest-numbered; where no
/// line meets an end of those joined, the lowest-numbered left follows across the gap. Both sides of a slit are kept.
/// `goesRound`, where given, tells whether the joined line ended where it started.
Polyline resetPolyline(const PolylineMap& outline, bool* goesRound = nullptr);

/// True for a line of three vertices or more whose ends lie less than a millimetre apart.
bool isPolylineClosed(const Polyline& line);

/// Drops the last vertex of a line whose ends lie less than a millimetre apart; the first takes its marks.
void checkPolyline(Polyline& line);

/// Takes from `next` the end that it shares with `joined` and turns both so that it continues that line.
/// True when `next` only retraces `joined` and is to be dropped.
bool compareTwoLine(Polyline& joined, Polyline& next);

/// True when two vertices of `other`, or its only one, lie on vertices of `line`.
bool isOverLine(const Polyline& line, const Polyline& other);

/// Merges the marks of a vertex that is dropped into the one that stays: the higher rule number, the flag, a notch.
void swapPointGrading(Point& target, const Point& source);

} // namespace OrvelSystem::Building
