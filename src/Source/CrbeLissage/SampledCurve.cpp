/*
 * Turns a quadratic curve's three defining points into ten samples, blending the inner eight with
 * a shared table of weights, and writes those eight back into a document curve's points.
 */
#include "Source/CrbeLissage/SampledCurve.h"

#include "Source/CrbeLissage/BezierFactorr.h"
#include "Source/Errors.h"
#include "garmentry/model/OrvelCurve.h"

namespace OrvelSystem::Geometry {

SampledCurve::SampledCurve(Point2D start, Point2D control, Point2D end) : m_control(control)
{
    const BezierFactorr& weights = *BezierFactorr::instance();
    // The ends are copied rather than blended, so they carry no rounding error.
    m_samples.front() = start;
    m_samples.back() = end;
    for (int k = 0; k < BezierFactorr::kInnerSamples; ++k)
        m_samples[k + 1] = weights.start[k] * start + weights.control[k] * control + weights.end[k] * end;
}

SampledCurve::SampledCurve(const OrvelCurve& curve)
    : SampledCurve(curve.p1()->position(), curve.control()->position(), curve.p2()->position())
{}

void Calcule_Courbe(OrvelCurve* curve)
{
    static_assert(OrvelCurve::kSampleCount == SampledCurve::kSegments + 1);
    ORVEL_REQUIRE(curve);
    const auto& points = curve->bezier();
    ORVEL_REQUIRE(std::find(points.begin(), points.end(), nullptr) == points.end());

    const SampledCurve sampled(*curve);
    // Indexes 0 and 9 are skipped, so the points at the curve's two ends keep their positions.
    for (int k = 1; k < SampledCurve::kSegments; ++k)
        points[k]->setPosition(sampled.samples()[k]);
}

void Recalcule_Courbe(OrvelCurve* curve, bool)
{
    Calcule_Courbe(curve);
}

} // namespace OrvelSystem::Geometry
