// An affine map of the plane: how a piece, or a part of one, is moved, turned, mirrored or scaled.
#pragma once

#include "mainstay/Line2D.h"
#include "mainstay/Segment2D.h"

namespace OrvelSystem {

struct Transform2D {
    Point2D xImage = Point2D::xAxis();
    Point2D yImage = Point2D::yAxis();
    Point2D shift;

    static Transform2D translation(Point2D offset);
    static Transform2D rotation(double degrees, Point2D centre = Point2D::origin());
    static Transform2D reflection(const Line2D& axis);
    static Transform2D scaling(double xFactor, double yFactor, Point2D centre = Point2D::origin());
    /// Turns, scales and moves one segment, which must have a length, onto the other.
    static Transform2D similarity(const Segment2D& from, const Segment2D& to);

    Point2D map(Point2D point) const { return mapVector(point) + shift; }
    Point2D mapVector(Point2D vector) const { return xImage * vector.x + yImage * vector.y; }
    /// Where a direction, in degrees, comes to point.
    double mapAngle(double degrees) const;

    /// This map first, the other after it.
    Transform2D then(const Transform2D& next) const;
};

} // namespace OrvelSystem
