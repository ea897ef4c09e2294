/*
 * Finds where lines and segments meet, and the angles between vectors. Infinite lines are solved
 * first from slope and intercept, with verticals handled apart; a segment test then keeps the
 * crossing only where both segments hold it, and otherwise looks for a shared end. Overlaps are
 * sought only once no single point is found. The signed angle takes its size from the unsigned one
 * and its sign from the cross product.
 */
#include "Source/Geometries2D.h"

#include "Source/Errors.h"

namespace OrvelSystem::Geometry {
namespace {

constexpr double kContainment = 1e-5;
constexpr double kShortVectorScale = 100000.0;

bool holds(const Segment& segment, Point2D p)
{
    return segment.Contient_Point(p, kContainment);
}

Point2D crossingWithVertical(const Segment& vertical, const Segment& other)
{
    const double x = vertical.Centre().x;
    return {x, x * other.Pente() + other.Ordonnee()};
}

/// The end of s1 that is also an end of s2. Segments on one line must not overlap beyond it.
const Point* sharedEnd(const Segment& s1, const Segment& s2, bool onOneLine)
{
    for (const Point* end1 : {&s1.A, &s1.B}) {
        for (const Point* end2 : {&s2.A, &s2.B}) {
            if (!isSamePos(*end1, *end2))
                continue;
            const Point& far1 = end1 == &s1.A ? s1.B : s1.A;
            const Point& far2 = end2 == &s2.A ? s2.B : s2.A;
            // On one line, 0..2 and 2..5 share only 2, since neither far end lies in the other
            // segment; 0..5 and 0..2 share 0 but overlap up to 2, so that end is passed over.
            if (!onOneLine || (!holds(s1, far2) && !holds(s2, far1)))
                return end1;
        }
    }
    return nullptr;
}

/// Scales a very short vector up, to protect the precision of its angle, and returns its length.
double lengthenIfShort(Point2D& v)
{
    double length = v.module();
    // A zero vector stays zero however often it is scaled, so the loop below would never end.
    ORVEL_REQUIRE(length != 0.0);
    while (length < kEpsilon_Point2D) {
        v = kShortVectorScale * v;
        length = v.module();
    }
    return length;
}

} // namespace

LineMeeting Intersecte_Droites(const Segment& s1, const Segment& s2, Point& out)
{
    const auto parallel = [](double gap, double tolerance) {
        return std::abs(gap) < tolerance ? LineMeeting::SameLine : LineMeeting::None;
    };
    // Two verticals must be settled first, as the next branch takes the other line's slope.
    if (s1.isVertical() && s2.isVertical())
        return parallel(s1.A.x - s2.A.x, Segment::kEpsilon_Segments);
    if (s1.isVertical() || s2.isVertical()) {
        out = s1.isVertical() ? crossingWithVertical(s1, s2) : crossingWithVertical(s2, s1);
        return LineMeeting::OnePoint;
    }

    const double m1 = s1.Pente();
    const double q1 = s1.Ordonnee();
    const double m2 = s2.Pente();
    const double q2 = s2.Ordonnee();
    if (std::abs(m1 - m2) < Segment::kTolerance_Parallele_Pente)
        return parallel(q1 - q2, Segment::kTolerance_Parallele_Ordonnee);
    // For y = x and y = -x + 2 this gives (2, 2) / 2 = (1, 1).
    out = Point2D{q2 - q1, m1 * q2 - q1 * m2} / (m1 - m2);
    return LineMeeting::OnePoint;
}

bool Intersecte_En_Un_Point(const Segment& s1, const Segment& s2, Point& out)
{
    const LineMeeting meeting = Intersecte_Droites(s1, s2, out);
    if (meeting == LineMeeting::None)
        return false;
    if (meeting == LineMeeting::OnePoint && holds(s1, out) && holds(s2, out))
        return true;
    // `out` may already hold a crossing outside the segments, so it means nothing when the result
    // is false.
    const Point* end = sharedEnd(s1, s2, meeting == LineMeeting::SameLine);
    if (end)
        out = *end;
    return end != nullptr;
}

std::vector<Point> Intersection(const Segment& s1, const Segment& s2)
{
    if (Point crossing; Intersecte_En_Un_Point(s1, s2, crossing))
        return {crossing};

    const bool holdsStartOf2 = holds(s1, s2.A);
    if (holdsStartOf2 && holds(s1, s2.B))
        return {s2.A, s2.B};
    const bool holdsStartOf1 = holds(s2, s1.A);
    const bool holdsEndOf1 = holds(s2, s1.B);
    if (holdsStartOf1 && holdsEndOf1)
        return {s1.A, s1.B};
    // Each segment gives the end that lies inside the other: 0..3 and 2..5 on one line give 3 and
    // 2.
    if (holdsStartOf1 || holdsEndOf1)
        return {holdsStartOf1 ? s1.A : s1.B, holdsStartOf2 ? s2.A : s2.B};
    return {};
}

double Angle_Vecteurs(Point2D u, Point2D v)
{
    const double lengthU = lengthenIfShort(u);
    const double lengthV = lengthenIfShort(v);
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN.
    return std::acos(std::clamp(ProdScal(u, v) / (lengthU * lengthV), -1.0, 1.0));
}

double Angle_Segments(const Segment& s1, const Segment& s2)
{
    return Angle_Vecteurs(s1.Vect(), s2.Vect());
}

double angle_signe(Point2D u, Point2D v)
{
    const double angle = Angle_Vecteurs(u, v);
    return ProdVect(u, v) >= 0.0 ? angle : -angle;
}

double angle_signe(const Segment& s1, const Segment& s2)
{
    return angle_signe(s1.Vect(), s2.Vect());
}

} // namespace OrvelSystem::Geometry
