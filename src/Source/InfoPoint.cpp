/*
 * Measures a vertex against its neighbours. The two edge vectors come first, then the fields that
 * need one edge, then, past an early return, those that need both neighbours. Projection supplies
 * the foot from which the height over the chord is taken.
 */
#include "Source/InfoPoint.h"

#include "Source/Errors.h"
#include "Source/Geometries2D.h"
#include "Source/Triangle.h"

namespace OrvelSystem::Geometry {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr Point2D kAxisX{1.0, 0.0};

double clockwiseDegrees(Point2D from, Point2D to)
{
    return -kDegreesPerRadian * angle_signe(from, to);
}

double curvatureThrough(Point2D a, Point2D b, Point2D c)
{
    // Rounding gives points that are almost in line a radius that is not a number.
    const double radius = Rayon_Circonscrit(a, b, c);
    // A NaN fails the comparison and gives 0; so does an infinite radius, as 1 / infinity is 0.
    return radius > 0.0 ? 1.0 / radius : 0.0;
}

} // namespace

InfoPoint::InfoPoint(const Point2D* point, const Point2D* previous, const Point2D* next)
{
    // The subtractions below dereference the point as soon as one neighbour is given.
    ORVEL_REQUIRE(point || (!previous && !next));
    const Point2D incoming = previous ? *point - *previous : Point2D{};
    const Point2D outgoing = next ? *next - *point : Point2D{};

    Distance_Precedent = incoming.module();
    Distance_Suivant = outgoing.module();
    // The ratio divides by this length, so a vertex lying on its predecessor keeps 0 in both
    // fields.
    if (Distance_Precedent != 0.0) {
        Angle_Precedent = -kDegreesPerRadian * Angle_Vecteurs(incoming, kAxisX);
        Ratio_Distances = Distance_Suivant / Distance_Precedent;
    }
    if (std::abs(incoming.x) > kEpsilon)
        Pente_Precedent = incoming.y / incoming.x;
    if (next)
        Angle_Suivant = clockwiseDegrees(outgoing, kAxisX);
    if (!previous || !next)
        return;

    Angle_Virage = clockwiseDegrees(incoming, outgoing);
    Angle_Virage_Normalise = clockwiseDegrees(Normalise(outgoing), Normalise(incoming));
    Point2D foot;
    Projection(point, previous, next, &foot);
    Distance_Corde = Distance(*point, foot);
    Longueur_Corde = Distance(*previous, *next);
    Angle_Corde = clockwiseDegrees(*next - *previous, kAxisX);
    Courbure = curvatureThrough(*next, *point, *previous);
}

void Projection(const Point2D* p, const Point2D* a, const Point2D* b, Point2D* out)
{
    ORVEL_REQUIRE(p && a && b && out);
    // With p at a the foot is a itself, so this case must be settled before a and b are required
    // to differ.
    if (Distance(*a, *p) <= kEpsilon) {
        *out = *a;
        return;
    }
    ORVEL_REQUIRE(Distance(*a, *b) > 0.0);
    *out = Projection(*a, *b, *p);
}

} // namespace OrvelSystem::Geometry
