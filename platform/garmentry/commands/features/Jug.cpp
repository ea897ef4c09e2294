/*
 * Works out rows and sides of a jug from its mouth, its end and the stretch over which its sides
 * run parallel.
 */
#include "garmentry/commands/features/Jug.h"

#include <algorithm>
#include <array>

namespace OrvelSystem {

Jug::Row Jug::Row::narrowed(double distance) const
{
    const Point2D inwards = (second - first).normalized() * std::min(distance, width() / 2.0);
    return {first + inwards, second - inwards};
}

Jug::Row Jug::rowAt(double depth) const
{
    depth = std::min(depth, length());
    const Point2D parallel = axis() * std::min(depth, parallelLength);
    // In a jug 10 long that runs parallel for 4, depth 7 gives (7 - 4) / (10 - 4) = 0.5, halfway
    // from the end of the parallel stretch to the end row.
    const double tapered = depth > parallelLength ? (depth - parallelLength) / (length() - parallelLength) : 0.0;
    return {lerp(mouth.first + parallel, end.first, tapered), lerp(mouth.second + parallel, end.second, tapered)};
}

Chain Jug::firstSide() const
{
    if (parallelLength <= 0.0 || length() <= kSamePlace)
        return Chain::through(std::array{mouth.first, end.first});
    return Chain::through(std::array{mouth.first, rowAt(parallelLength).first, end.first});
}

} // namespace OrvelSystem
