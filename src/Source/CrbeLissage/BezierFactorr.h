// The Bernstein weights of a quadratic curve at the eight inner samples, t = 1/9 to 8/9.
#pragma once

#include <array>

namespace OrvelSystem::Geometry {

struct BezierFactorr {
    static constexpr int kInnerSamples = 8;
    using Row = std::array<double, kInnerSamples>;

    static const BezierFactorr* instance();

    Row start;   ///< (1 - t)^2
    Row control; ///< 2t(1 - t)
    Row end;     ///< t^2
};

} // namespace OrvelSystem::Geometry
