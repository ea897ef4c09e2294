// A straight segment between two points, which may coincide. "Above" is a larger y.
#pragma once

#include "Source/Point.h"

#include <limits>

namespace OrvelSystem::Geometry {

class Segment
{
public:
    /// The smallest x extent that has a slope, and the smallest length that has a parameter.
    static constexpr double kEpsilon_Segments = 1e-5;
    /// Slopes closer than this are parallel.
    static constexpr double kTolerance_Parallele_Pente = 1e-5;
    /// Parallel lines whose intercepts are closer than this are one line.
    static constexpr double kTolerance_Parallele_Ordonnee = 0.006;
    /// The slope and the intercept of a vertical segment.
    static constexpr double kVertical = std::numeric_limits<double>::max();

    Segment() = default;
    Segment(Point a, Point b);

    /// Exchanges the ends.
    void Permute_Points();
    /// Moves the segment. Its ends become fresh points.
    Segment& operator+=(Point2D v);
    /// Scales about the centre. The ends become fresh points.
    void Scale(double factor);

    bool isVertical() const;
    /// Slope.
    double Pente() const;
    /// The y at which the line crosses x = 0.
    double Ordonnee() const;
    /// Whether p is strictly above the line; never for a vertical one.
    bool Point_Au_Dessus_Droite(Point2D p) const;
    /// Whether p is strictly below the line; never for a vertical one.
    bool Point_Au_Dessous_Droite(Point2D p) const;
    /// Whether p is level with the segment and strictly to its right.
    bool Point_A_Droite_Du_Segment(Point2D p) const;

    /// Whether the ends coincide.
    bool Degenere() const { return isSamePos(A, B); }
    /// Length.
    double Longueur() const { return Distance(A, B); }
    /// The end nearer to p; A on a tie.
    Point& Extremite_Proche(Point2D p);
    /// The vector from A to B.
    Point2D Vect() const { return B - A; }
    /// The point at parameter t: A at 0, B at 1.
    Point2D U(double t) const { return A + t * Vect(); }
    Point2D Centre() const { return midpoint(A, B); }
    /// The parameter of the foot of p, not clamped, in single precision.
    float Parametre(Point2D p) const;

    /// Whether p is in line. The tolerance is twice the area of the triangle A, B, p.
    bool Point_Colineaire(Point2D p, double tolerance) const;
    /// Whether going from A to B by way of p is a detour of less than the tolerance.
    bool Contient_Point(Point2D p, double tolerance) const;
    /// The foot of p on the line, not clamped.
    Point Projette(Point2D p) const;
    /// The distance from p to the segment; `foot` receives the nearest point of it.
    double dist(Point2D p, Point& foot) const;
    double dist(Point2D p) const;

    /// The ray from A through B, cut far away.
    Segment Demi_Droite() const;
    /// A far stretch of the line: B and A, both moved forward by the length of that ray.
    Segment Droite() const;

    Point A;
    Point B;
};

/// The parameter of the foot of p on the line from a to b, in single precision; 0 when they
/// are too close to give a direction.
inline float parameterAlong(Point2D a, Point2D b, Point2D p)
{
    const auto length = static_cast<float>(Distance(a, b));
    if (!(length > Segment::kEpsilon_Segments))
        return 0.0F;
    const float squaredLength = length * length;
    return static_cast<float>(ProdScal(b - a, p - a) / squaredLength);
}

/// The squared distance from p to the segment from a to b.
inline double squaredDistanceToSegment(Point2D p, Point2D a, Point2D b)
{
    const Point2D direction = b - a;
    const double along = ProdScal(direction, p - a);
    if (along <= 0.0)
        return squareDistancePoint(p, a);
    const double squaredLength = ProdScal(direction, direction);
    if (along >= squaredLength)
        return squareDistancePoint(p, b);
    const double across = ProdVect(direction, p - a);
    return across * across / squaredLength;
}

/// How much longer the way from a to b gets by passing through p.
inline double detourThrough(Point2D a, Point2D b, Point2D p)
{
    return std::abs(Distance(a, b) - Distance(p, a) - Distance(p, b));
}

} // namespace OrvelSystem::Geometry
