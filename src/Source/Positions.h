// The measures and tests on bare positions that the whole library rests on.
//
// A Point is a Point2D, so measuring one never copies its per-size offsets.
#pragma once

#include "mainstay/Point2D.h"
#include "mainstay/Utility.h"

#include <algorithm>
#include <cmath>

namespace OrvelSystem::Geometry {

/// Dot product.
constexpr double ProdScal(Point2D u, Point2D v)
{
    return u.dot(v);
}

/// Cross product: positive when v lies counter-clockwise of u.
constexpr double ProdVect(Point2D u, Point2D v)
{
    return u.cross(v);
}

constexpr double squareDistancePoint(Point2D a, Point2D b)
{
    return ProdScal(a - b, a - b);
}

inline double Distance(Point2D a, Point2D b)
{
    return a.distance(b);
}

/// Whether x and y each differ by at most `tolerance`: a square around a, not a circle.
inline bool isSamePos(Point2D a, Point2D b, double tolerance)
{
    return a.equals(b, tolerance);
}

/// Whether x and y each differ by at most `fraction` of their size. A zero matches only a zero.
inline bool isSamePosRelative(Point2D a, Point2D b, double fraction)
{
    const auto matches = [fraction](double u, double v) {
        return std::abs(u - v) <= fraction * std::max(std::abs(u), std::abs(v));
    };
    return matches(a.x, b.x) && matches(a.y, b.y);
}

/// The relative test at the precision of the arithmetic.
inline bool isSamePos(Point2D a, Point2D b)
{
    return isSamePosRelative(a, b, kEpsilon);
}

/// The unit vector; +y for a vector too short to have a direction.
inline Point2D Normalise(Point2D v)
{
    return isSamePos(v, {}, kEpsilon) ? Point2D{0.0, 1.0} : v / v.module();
}

/// Whether three points are in line. The tolerance is twice the area of their triangle.
inline bool isSameLine(Point2D a, Point2D b, Point2D c, double tolerance)
{
    return std::abs(ProdVect(c - a, b - a)) <= tolerance;
}

/// Whether three points are in line at the precision of the arithmetic.
inline bool Colineaire(Point2D a, Point2D b, Point2D c)
{
    return isSameLine(b, a, c, kEpsilon);
}

} // namespace OrvelSystem::Geometry
