// A triangle with its centre and its two circles. The corners may coincide or be in line.
#pragma once

#include "Source/Point.h"

#include <array>

namespace OrvelSystem::Geometry {

/// Barycentric weights of the corners A, B and C.
using Triplet_Reel = std::array<double, 3>;

/// The radius of the circle through three points. Not finite when they are in line.
double Rayon_Circonscrit(Point2D a, Point2D b, Point2D c);

class Triangle
{
public:
    Triangle() = default;
    Triangle(Point a, Point b, Point c);

    Point2D Center() const;
    /// The point with the given weights.
    Point2D Calc_Point2D(const Triplet_Reel& weights) const;
    /// Radius of the inscribed circle.
    double Rayon_Inscrit() const;
    /// Radius of the circumscribed circle.
    double Rayon_Circonscrit() const;

    // The barycentric queries have fixed answers: zero weights, and no point is inside.
    Triplet_Reel Coords_Bary(Point2D) const { return {}; }
    bool Contient_Point(Point2D, Triplet_Reel&) const { return false; }
    bool Contient_Coords_Bary_Point(const Triplet_Reel&) const { return false; }

    Point A;
    Point B;
    Point C;
};

} // namespace OrvelSystem::Geometry
