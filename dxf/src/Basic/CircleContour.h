// The document has no circles, so a circle becomes a closed contour of eight quadratic curves.
#pragma once

#include "garmentry/model/OrvelContour.h"
#include "mainstay/Point2D.h"

#include <memory>

namespace OrvelSystem::DXF {

/// The contour runs counter-clockwise from the circle's rightmost point. A radius below 0.00001 gives an empty one.
std::shared_ptr<OrvelContour> convertCircleToBezier(double cx, double cy, double r);

/// The unit vector of a - b; zero when they coincide.
Point2D unitDirector(const Point2D& a, const Point2D& b);

/// Along a unit direction vector: the point at the signed distance from `origin`, in the direction of a - b.
Point2D V_D_U(const Point2D& origin, double distance, const Point2D& a, const Point2D& b);

/// Where the line through p1 and p2 meets the one through p3 and p4. They must not be parallel.
Point2D intersectionLine(const Point2D& p1, const Point2D& p2, const Point2D& p3, const Point2D& p4);

} // namespace OrvelSystem::DXF
