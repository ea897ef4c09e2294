// A quadratic Bézier curve as an importer makes it: it shares its ends with a contour and owns its control point.
#pragma once

#include "garmentry/model/OrvelPoint.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace OrvelSystem {

class OrvelCurve
{
public:
    static constexpr std::size_t kSampleCount = 10;

    /// The control starts at the chord's middle. Neither end may be null.
    OrvelCurve(std::shared_ptr<OrvelPoint> p1, std::shared_ptr<OrvelPoint> p2);

    const std::shared_ptr<OrvelPoint>& p1() const { return m_samples.front(); }
    const std::shared_ptr<OrvelPoint>& p2() const { return m_samples.back(); }
    const std::shared_ptr<OrvelPoint>& control() const { return m_control; }

    /// Ten samples for a fitter to write and measure against: the ends, and between them eight that are null until
    /// allocated. The model never reads those.
    const std::vector<std::shared_ptr<OrvelPoint>>& bezier() const { return m_samples; }
    /// Allocates the inner samples.
    void Allouer_Points_Internes();

private:
    std::vector<std::shared_ptr<OrvelPoint>> m_samples;
    std::shared_ptr<OrvelPoint> m_control;
};

} // namespace OrvelSystem
