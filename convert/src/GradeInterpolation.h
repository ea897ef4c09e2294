// How a point without a grade of its own moves with the graded points on either side, in both file formats.
#pragma once

#include "mainstay/Point2D.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace OrvelSystem::Converter {

/// The movement of a point in each size, in whole file units.
using Deltas = std::vector<Point2D>;

/// The deltas of `point` from those of its two anchors, each turned and stretched towards it; to the nearest unit.
Deltas ORVELGrade_Interpoliert(Point2D first, const Deltas& firstDeltas, Point2D second, const Deltas& secondDeltas,
                               Point2D point);

/// Calls `grade(index, before, after)` for each of `count` points that `isGraded` refuses, with the nearest graded
/// points before and after it. The search goes round the ends of the line, also of an open one.
template <typename IsGraded, typename Grade>
void forEachUngraded(std::size_t count, const IsGraded& isGraded, const Grade& grade)
{
    std::vector<std::size_t> anchors;
    for (std::size_t i = 0; i < count; ++i) {
        if (isGraded(i))
            anchors.push_back(i);
    }
    for (std::size_t k = 0; k < anchors.size(); ++k) {
        const std::size_t before = anchors[k];
        const std::size_t after = anchors[(k + 1) % anchors.size()];
        for (std::size_t i = (before + 1) % count; i != after; i = (i + 1) % count)
            grade(i, before, after);
    }
}

/// Each coordinate cut to a whole number, towards zero.
inline Point2D truncated(Point2D point)
{
    return {std::trunc(point.x), std::trunc(point.y)};
}

} // namespace OrvelSystem::Converter
