/*
 * Measures, compares and intersects lines straight from their coefficients. These carry the length
 * of the vector that made the line, so distances divide by it and the comparisons normalise or
 * scale their tolerance.
 */
#include "mainstay/Line2D.h"

namespace OrvelSystem {

Line2D::Line2D(double degrees, Point2D through)
    : Line2D(Line2D(Point2D::origin(), Point2D::xAxis().rotated(degrees)).translated(through))
{}

bool Line2D::isHorizontal() const
{
    return std::abs(direction().normalized().y) <= kEpsilon;
}

bool Line2D::isVertical() const
{
    return std::abs(direction().normalized().x) <= kEpsilon;
}

bool Line2D::equals(const Line2D& other, double tolerance) const
{
    // Parallel directions, either way round, and one shared point are enough to make two lines the
    // same.
    return std::abs(direction().normalized().cross(other.direction().normalized())) <= tolerance &&
           std::abs(signedDistance(other.anchors().first)) <= tolerance;
}

std::pair<Point2D, Point2D> Line2D::anchors() const
{
    const Point2D foot = project(Point2D::origin());
    return {foot, foot + direction()};
}

double Line2D::signedDistance(Point2D point) const
{
    const double scale = normal().module();
    return scale > 0.0 ? (normal().dot(point) + c) / scale : 0.0;
}

Point2D Line2D::project(Point2D point) const
{
    return point - normal().normalized() * signedDistance(point);
}

Point2D Line2D::reflect(Point2D point) const
{
    return project(point) * 2.0 - point;
}

std::optional<Point2D> Line2D::intersect(const Line2D& other) const
{
    const double determinant = normal().cross(other.normal());
    // The determinant grows with the length of both normals, so the limit must too. A line with a
    // zero normal also ends here, as both sides are then 0.
    if (std::abs(determinant) <= kEpsilon * normal().module() * other.normal().module())
        return std::nullopt;
    return Point2D(b * other.c - other.b * c, other.a * c - a * other.c) / determinant;
}

} // namespace OrvelSystem
