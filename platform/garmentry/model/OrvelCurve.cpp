/*
 * Builds a curve's control point and its row of samples, of which the first and last are the
 * contour's own points, shared and not copied.
 */
#include "garmentry/model/OrvelCurve.h"

#include <array>

namespace OrvelSystem {

OrvelCurve::OrvelCurve(std::shared_ptr<OrvelPoint> p1, std::shared_ptr<OrvelPoint> p2) : m_samples(kSampleCount)
{
    const Point2D middle = midpoint(p1->position(), p2->position());
    m_control = std::make_shared<OrvelPoint>(middle.x, middle.y, OrvelPoint::Category::Control);
    // Moved only now, because the middle above still reads both ends.
    m_samples.front() = std::move(p1);
    m_samples.back() = std::move(p2);
}

void OrvelCurve::Allouer_Points_Internes()
{
    // Fitting makes curves by the thousand, so the eight share one allocation.
    const auto inner = std::make_shared<std::array<OrvelPoint, kSampleCount - 2>>();
    for (std::size_t i = 0; i < inner->size(); ++i) {
        (*inner)[i].category = OrvelPoint::Category::OnCurve;
        // Each pointer shares ownership of the whole array, so one sample still held keeps all
        // eight alive. Inner points 0 to 7 fill slots 1 to 8.
        m_samples[i + 1] = std::shared_ptr<OrvelPoint>(inner, &(*inner)[i]);
    }
}

} // namespace OrvelSystem
