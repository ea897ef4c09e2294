// A quadratic curve with the ten samples against which it is measured.
//
// Fitting tries several curves per run and size, so a trial curve is a plain value. Only a curve
// that is kept becomes an OrvelCurve.
#pragma once

#include "Source/Positions.h"

#include <array>

namespace OrvelSystem {
class OrvelCurve;
}

namespace OrvelSystem::Geometry {

/// The point at t of the quadratic curve from `start` over `control` to `end`.
constexpr Point2D Bezier_Quadratique(double t, Point2D start, Point2D control, Point2D end)
{
    const double rest = 1.0 - t;
    return (rest * rest) * start + (2.0 * t * rest) * control + (t * t) * end;
}

class SampledCurve
{
public:
    static constexpr int kSegments = 9;
    using Samples = std::array<Point2D, kSegments + 1>;

    SampledCurve(Point2D start, Point2D control, Point2D end);
    explicit SampledCurve(const OrvelCurve& curve);

    Point2D start() const { return m_samples.front(); }
    Point2D control() const { return m_control; }
    Point2D end() const { return m_samples.back(); }
    /// Sample k lies at t = k/9.
    const Samples& samples() const { return m_samples; }

private:
    Point2D m_control;
    Samples m_samples;
};

/// Writes the eight inner samples of a document curve, which must have been allocated.
void Calcule_Courbe(OrvelCurve* curve);
/// The same; the flag has no effect.
void Recalcule_Courbe(OrvelCurve* curve, bool);

} // namespace OrvelSystem::Geometry
