/*
 * Picks the crossing closest to an expected point, the earlier along the first line on a tie, and
 * trims both lines to it.
 */
#include "garmentry/geometry/Crossing.h"

namespace OrvelSystem {

std::optional<Crossing> nearestCrossing(const Chain& first, const Chain& second, Point2D expected)
{
    std::optional<Crossing> nearest;
    for (const auto& [onFirst, onSecond] : first.intersections(second)) {
        const Point2D point = first.pointAt(onFirst);
        if (!nearest || point.distance(expected) < nearest->point.distance(expected))
            nearest = Crossing{point, onFirst, onSecond};
    }
    return nearest;
}

void cutAt(const Crossing& crossing, Chain& first, Chain& second)
{
    first = first.part({}, crossing.onFirst);
    second = second.part(crossing.onSecond, {second.edges.size() - 1, 1.0});
    // Places computed on two curves can differ by rounding, so the second takes over the first's
    // new end exactly.
    second.edges.front().start = first.end();
}

} // namespace OrvelSystem
