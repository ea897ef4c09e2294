/*
 * Derives both circles of a triangle from its side lengths through Heron's formula, which Sides
 * holds ready.
 */
#include "Source/Triangle.h"

#include <utility>

namespace OrvelSystem::Geometry {
namespace {

constexpr double kThird = 0.3333333333333;

/// What Heron's formula needs: the three sides and half their sum.
struct Sides {
    Sides(Point2D a, Point2D b, Point2D c)
        : bc(Distance(b, c)), ac(Distance(a, c)), ab(Distance(a, b)), half((bc + ac + ab) * 0.5)
    {}

    double area() const { return std::sqrt(half * (half - bc) * (half - ac) * (half - ab)); }

    // Members are initialised in this order, so half must stay last: it is computed from the other
    // three.
    double bc, ac, ab, half;
};

} // namespace

double Rayon_Circonscrit(Point2D a, Point2D b, Point2D c)
{
    const Sides sides(a, b, c);
    // Sides 3, 4 and 5 have area 6, so the radius is 60 * 0.25 / 6 = 2.5.
    return sides.bc * sides.ac * sides.ab * 0.25 / sides.area();
}

Triangle::Triangle(Point a, Point b, Point c) : A(std::move(a)), B(std::move(b)), C(std::move(c)) {}

Point2D Triangle::Center() const
{
    return kThird * (A + B + C);
}

Point2D Triangle::Calc_Point2D(const Triplet_Reel& weights) const
{
    return weights[0] * A + weights[1] * B + weights[2] * C;
}

double Triangle::Rayon_Inscrit() const
{
    const Sides sides(A, B, C);
    return sides.area() / sides.half;
}

double Triangle::Rayon_Circonscrit() const
{
    // The qualification is needed because the member hides the free function of the same name.
    return Geometry::Rayon_Circonscrit(A, B, C);
}

} // namespace OrvelSystem::Geometry
