/*
 * Converts points between world and frame coordinates, so that a point is carried from one
 * segment's frame to another's by chaining the two conversions.
 */
#include "Source/CoordAffine.h"

namespace OrvelSystem::Geometry {
namespace {

Point2D rightNormal(Point2D v)
{
    return {v.y, -v.x};
}

} // namespace

CoordAffine::CoordAffine(Point2D origin, Point2D u, Point2D v)
    : Origine(origin), Axe_U(isSamePos(u, {}) ? rightNormal(v) : u),
      Axe_V(ProdVect(Axe_U, v) == 0.0 ? rightNormal(Axe_U) : v),
      Dual_U((1.0 / ProdVect(Axe_U, Axe_V)) * rightNormal(Axe_V)), b_est_orthogonal(ProdScal(Axe_U, Axe_V) == 0.0)
{}

CoordAffine::CoordAffine(const Segment& segment, bool normalise)
    : Origine(segment.A), Axe_U(normalise ? (1.0 / segment.Longueur()) * segment.Vect() : segment.Vect()),
      Axe_V(Axe_U.perpendicular())
{}

Point2D CoordAffine::Relative(Point2D p) const
{
    if (b_est_orthogonal)
        return {parameterAlong(Origine, Origine + Axe_U, p), parameterAlong(Origine, Origine + Axe_V, p)};
    // Dual_U is perpendicular to Axe_V, so movement along Axe_V does not count here. With axes (1,
    // 0) and (1, 1), p - Origine = (3, 2) gives first = 1, and then 2 along Axe_V.
    const double first = ProdScal(Dual_U, p - Origine);
    return {first, parameterAlong(Origine, Origine + Axe_V, p - first * Axe_U)};
}

Point2D Position_Relative(Point2D p, const Segment& from, const Segment& to, bool keepScale)
{
    return CoordAffine(to, !keepScale).Universelle(CoordAffine(from, !keepScale).Relative(p));
}

} // namespace OrvelSystem::Geometry
