/*
 * Builds a circle as eight quadratic curves whose control points lie where the tangents at
 * neighbouring points meet. The small vector helpers work on the unit circle, and only finished
 * points are scaled by the radius and moved to the center.
 */
#include "Basic/CircleContour.h"

#include "Tolerances.h"
#include "garmentry/model/OrvelCurve.h"
#include "garmentry/model/OrvelPoint.h"

#include <array>

namespace OrvelSystem::DXF {

Point2D unitDirector(const Point2D& a, const Point2D& b)
{
    return (a - b).normalized();
}

Point2D V_D_U(const Point2D& origin, double distance, const Point2D& a, const Point2D& b)
{
    return origin + unitDirector(a, b) * distance;
}

Point2D intersectionLine(const Point2D& p1, const Point2D& p2, const Point2D& p3, const Point2D& p4)
{
    const Point2D first = p1 - p2;
    const Point2D second = p3 - p4;
    // Solves for the step along the second line at which the cross product with the first line's
    // direction vanishes. Parallel lines make the divisor zero.
    return p3 + second * (first.cross(p3 - p1) / second.cross(first));
}

std::shared_ptr<OrvelContour> convertCircleToBezier(double cx, double cy, double r)
{
    auto contour = std::make_shared<OrvelContour>();
    // Written as a negation so that a NaN radius also gives the empty contour.
    if (!(r >= kSmallestRadius))
        return contour;

    // Construct on the unit circle: far from the origin a small circle's tangents would drown in rounding.
    // The eight points lie towards the corners of the square around it and towards the middles of its sides.
    const std::array<Point2D, 8> square{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    // The index wraps, so point 8 is point 0 again and the last curve can close the contour.
    const auto radial = [&](std::size_t i) { return V_D_U({}, 1.0, square[i % square.size()], {}); };
    const auto alongTangent = [&](std::size_t i) { return radial(i) + radial(i).perpendicular(); };
    const auto placed = [&](const Point2D& unit, OrvelPoint::Category category) {
        return OrvelPoint(cx + unit.x * r, cy + unit.y * r, category);
    };

    std::array<std::shared_ptr<OrvelPoint>, square.size()> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = std::make_shared<OrvelPoint>(placed(radial(i), OrvelPoint::Category::Key));
        contour->addPoint(points[i]);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto curve = std::make_shared<OrvelCurve>(points[i], points[(i + 1) % points.size()]);
        // For i = 0 the tangents at (1, 0) and (0.707, 0.707) meet at (1, 0.414). The curve's
        // middle then lies about 0.3% of the radius outside the circle.
        const Point2D apex = intersectionLine(radial(i), alongTangent(i), radial(i + 1), alongTangent(i + 1));
        *curve->control() = placed(apex, OrvelPoint::Category::Control);
        contour->addCurve(curve);
    }
    return contour;
}

} // namespace OrvelSystem::DXF
