// Small numeric helpers that everything shares.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

namespace OrvelSystem {

/// Lengths and angles that differ by no more than this are equal.
inline constexpr double kEpsilon = 1e-12;

constexpr double toRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

constexpr double toDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

/// Halves go away from zero; values beyond the range of int stop at its ends, and NaN gives 0.
inline int roundToNearest(double value)
{
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0
                             : static_cast<int>(std::clamp<double>(std::round(value), Limits::min(), Limits::max()));
}

namespace Utility {

/// The index of the lowest set bit, counted from 0; -1 when none is set.
constexpr int lowestBitSet(unsigned bits)
{
    return bits == 0 ? -1 : std::countr_zero(bits);
}

} // namespace Utility
} // namespace OrvelSystem
