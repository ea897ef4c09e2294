// A local frame in the plane: an origin and two axes.
#pragma once

#include "Source/Segment.h"

namespace OrvelSystem::Geometry {

class CoordAffine
{
public:
    /// The `normalise` argument that asks for axes of length 1.
    static constexpr bool b_est_normalise = true;

    /// A zero or parallel axis is replaced by the other one, turned clockwise.
    CoordAffine(Point2D origin, Point2D u, Point2D v);
    /// The first axis runs along the segment, the second to its left.
    CoordAffine(const Segment& segment, bool normalise);

    /// The frame coordinates of p, in single precision.
    Point2D Relative(Point2D p) const;
    /// The world position of frame coordinates.
    Point2D Universelle(Point2D local) const { return Origine + local.x * Axe_U + local.y * Axe_V; }

    Point2D Origine;
    Point2D Axe_U;
    Point2D Axe_V;
    Point2D Dual_U; ///< gives the first coordinate in an oblique frame, by a dot product
    bool b_est_orthogonal = true;
};

/// Carries p from one segment to another: rigidly, or stretched with them when `keepScale` is set.
Point2D Position_Relative(Point2D p, const Segment& from, const Segment& to, bool keepScale);

} // namespace OrvelSystem::Geometry
