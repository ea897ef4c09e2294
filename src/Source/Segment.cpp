/*
 * Answers questions about a segment and the line through it. The tests for above, below and right
 * build on the slope and intercept, which mean nothing for a vertical segment, so each deals with
 * that case first. Distances and projections work on vectors and need no slope.
 */
#include "Source/Segment.h"

#include "Source/Geometries2D.h"

#include <utility>

namespace OrvelSystem::Geometry {
namespace {

constexpr double kRayLength = 1e6;

/// A segment without length has no direction, and its ray has no length either.
Point2D rayVector(const Segment& segment)
{
    const double length = segment.Longueur();
    return length > 0.0 ? kRayLength * (segment.Vect() / length) : Point2D{};
}

} // namespace

Segment::Segment(Point a, Point b) : A(std::move(a)), B(std::move(b)) {}

void Segment::Permute_Points()
{
    std::swap(A, B);
}

Segment& Segment::operator+=(Point2D v)
{
    return *this = Segment(A + v, B + v);
}

void Segment::Scale(double factor)
{
    // Taken once before A changes, because Centre() depends on both ends.
    const Point2D centre = Centre();
    A = centre + factor * (A - centre);
    B = centre + factor * (B - centre);
}

bool Segment::isVertical() const
{
    return std::abs(B.x - A.x) < kEpsilon_Segments;
}

double Segment::Pente() const
{
    return isVertical() ? kVertical : (B.y - A.y) / (B.x - A.x);
}

double Segment::Ordonnee() const
{
    // For A (1,3) and B (3,7) this is (3 * 3 - 1 * 7) / 2 = 1, and the line is y = 2x + 1.
    return isVertical() ? kVertical : (B.x * A.y - A.x * B.y) / (B.x - A.x);
}

bool Segment::Point_Au_Dessus_Droite(Point2D p) const
{
    return !isVertical() && p.y > Pente() * p.x + Ordonnee();
}

bool Segment::Point_Au_Dessous_Droite(Point2D p) const
{
    return !isVertical() && p.y < Pente() * p.x + Ordonnee();
}

bool Segment::Point_A_Droite_Du_Segment(Point2D p) const
{
    if (p.y < std::min(A.y, B.y) || p.y > std::max(A.y, B.y))
        return false;
    if (isVertical())
        return p.x > A.x;
    const double slope = Pente();
    // Right of a rising line is below it, right of a falling one above it. A horizontal segment
    // has slope 0 and gives false.
    return (slope > 0.0 && Point_Au_Dessous_Droite(p)) || (slope < 0.0 && Point_Au_Dessus_Droite(p));
}

Point& Segment::Extremite_Proche(Point2D p)
{
    return Distance(B, p) >= Distance(A, p) ? A : B;
}

float Segment::Parametre(Point2D p) const
{
    return parameterAlong(A, B, p);
}

bool Segment::Point_Colineaire(Point2D p, double tolerance) const
{
    return std::abs(ProdVect(Vect(), p - A)) < tolerance;
}

bool Segment::Contient_Point(Point2D p, double tolerance) const
{
    return detourThrough(A, B, p) < tolerance;
}

Point Segment::Projette(Point2D p) const
{
    return Degenere() ? A : Point(Projection(A, B, p));
}

double Segment::dist(Point2D p, Point& foot) const
{
    Point nearest = Projette(p);
    const double fromA = Distance(nearest, A);
    const double fromB = Distance(nearest, B);
    // A foot farther from one end than the segment is long lies outside it, so the nearer end
    // replaces it. With A (0,0), B (4,0) and p (6,3) the foot is (6,0), 6 from A, and B is taken.
    if (std::max(fromA, fromB) > Longueur())
        nearest = fromB > fromA ? A : B;
    const double distance = Distance(p, nearest);
    // The distance is computed first, since this move gives up the local point.
    foot = std::move(nearest);
    return distance;
}

double Segment::dist(Point2D p) const
{
    return std::sqrt(squaredDistanceToSegment(p, A, B));
}

Segment Segment::Demi_Droite() const
{
    return {A, A + rayVector(*this)};
}

Segment Segment::Droite() const
{
    const Point2D ray = rayVector(*this);
    return {B + ray, A + ray};
}

} // namespace OrvelSystem::Geometry
