// Turns the three-point arcs of an IBA file into short chords.
//
// An arc is two circles that meet at its middle point, where both run parallel to the chord from start to end.
#pragma once

#include "mainstay/Point2D.h"

#include <vector>

namespace OrvelSystem::Converter {

/// In file units.
struct IbaTolerances {
    double arc_tolerance = 1.0;        ///< a chord strays less than ten times this from its arc
    double straight_tolerance = 0.025; ///< an end this near the line through start and middle makes no arc
};

/// The points on either side of the middle point, in whole file units; none for a straight arc.
struct ArcPoints {
    std::vector<Point2D> beforeMiddle;
    std::vector<Point2D> afterMiddle;
};

ArcPoints ibadata_create_interpolation(Point2D start, Point2D middle, Point2D end, const IbaTolerances& tolerances);

} // namespace OrvelSystem::Converter
