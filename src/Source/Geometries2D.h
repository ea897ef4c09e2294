// Plane geometry: projections, intersections and angles. Angles are in radians.
#pragma once

#include "Source/Segment.h"

#include <vector>

namespace OrvelSystem::Geometry {

/// Shorter vectors are scaled up before their angle is measured.
inline constexpr double kEpsilon_Point2D = 0.0001;

enum class LineMeeting : int { None = 0, OnePoint = 1, SameLine = 2 };

/// The foot of p on the line through a and b, which must differ. Not clamped.
inline Point2D Projection(Point2D a, Point2D b, Point2D p)
{
    const Point2D direction = b - a;
    return a + (ProdScal(direction, p - a) / ProdScal(direction, direction)) * direction;
}

/// How the two infinite lines meet. `out` is written only for LineMeeting::OnePoint.
LineMeeting Intersecte_Droites(const Segment& s1, const Segment& s2, Point& out);

/// Whether the segments cross or touch in exactly one point, which `out` receives.
bool Intersecte_En_Un_Point(const Segment& s1, const Segment& s2, Point& out);

/// What the segments have in common: one point, the two ends of an overlap, or nothing.
std::vector<Point> Intersection(const Segment& s1, const Segment& s2);

/// The angle between two vectors, from 0 to pi. A zero vector raises AssertionError.
double Angle_Vecteurs(Point2D u, Point2D v);
double Angle_Segments(const Segment& s1, const Segment& s2);

/// The angle from u to v, counter-clockwise positive; +pi for opposite vectors.
double angle_signe(Point2D u, Point2D v);
double angle_signe(const Segment& s1, const Segment& s2);

} // namespace OrvelSystem::Geometry
