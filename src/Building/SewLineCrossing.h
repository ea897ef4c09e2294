// Whether a sew line, once its ends have been moved onto the outline, would cross or touch itself.
#pragma once

#include "Building/Polyline.h"

namespace OrvelSystem::Building {

/// Parallel lines: ab and uv have the same direction.
bool Para_Ligne(const Point& a, const Point& b, const Point& u, const Point& v);

/// Intersection possible: the boxes of the segments ab and uv overlap or touch.
bool Inter_Possible(const Point& a, const Point& b, const Point& u, const Point& v);

/// Intersection of lines: where ab and uv meet. They must not be parallel.
Point Inter_Ligne(const Point& a, const Point& b, const Point& u, const Point& v);

/// Exclusively between: q lies on the segment pr and on neither end.
bool Exclusivement_Entre(const Point& p, const Point& q, const Point& r);

/// True when the line, extended to `first` and `last`, neither crosses nor touches itself.
bool isPolygone(const Polyline& line, const Point& first, const Point& last);

} // namespace OrvelSystem::Building
