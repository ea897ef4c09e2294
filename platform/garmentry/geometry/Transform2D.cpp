/*
 * Builds each map from the images of the two axes and a shift. Maps with a fixed centre get their
 * shift from about(), and then() chains two maps into one.
 */
#include "garmentry/geometry/Transform2D.h"

namespace OrvelSystem {
namespace {

Transform2D about(Point2D centre, Point2D xImage, Point2D yImage)
{
    Transform2D transform{xImage, yImage, {}};
    // Chosen so that map(centre) gives centre again.
    transform.shift = centre - transform.mapVector(centre);
    return transform;
}

} // namespace

Transform2D Transform2D::translation(Point2D offset)
{
    return {.shift = offset};
}

Transform2D Transform2D::rotation(double degrees, Point2D centre)
{
    const Point2D xImage = Point2D::xAxis().rotated(degrees);
    return about(centre, xImage, xImage.perpendicular());
}

Transform2D Transform2D::reflection(const Line2D& axis)
{
    // The axes' images must be free of any shift, so they are mirrored in a parallel through the
    // origin.
    const Line2D throughOrigin(axis.a, axis.b, 0.0);
    return about(axis.anchors().first, throughOrigin.reflect(Point2D::xAxis()),
                 throughOrigin.reflect(Point2D::yAxis()));
}

Transform2D Transform2D::scaling(double xFactor, double yFactor, Point2D centre)
{
    return about(centre, {xFactor, 0.0}, {0.0, yFactor});
}

Transform2D Transform2D::similarity(const Segment2D& from, const Segment2D& to)
{
    const Point2D before = from.vector();
    // The quotient of the two vectors as complex numbers: from (2, 0) to (0, 4) gives (0, 2), a
    // quarter turn at double size.
    const Point2D xImage = Point2D(before.dot(to.vector()), before.cross(to.vector())) / before.dot(before);
    return about(from.p1, xImage, xImage.perpendicular()).then(translation(to.p1 - from.p1));
}

double Transform2D::mapAngle(double degrees) const
{
    // Without this a mere shift would turn 450 degrees into 90, as a vector keeps no full turns.
    if (xImage == Point2D::xAxis() && yImage == Point2D::yAxis())
        return degrees;
    return mapVector(Point2D::xAxis().rotated(degrees)).angle();
}

Transform2D Transform2D::then(const Transform2D& next) const
{
    // The shift is a point and so takes next's shift too; the axes' images are vectors and do not.
    return {next.mapVector(xImage), next.mapVector(yImage), next.map(shift)};
}

} // namespace OrvelSystem
