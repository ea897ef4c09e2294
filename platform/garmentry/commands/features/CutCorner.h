// The shapes that a cut line can take from one side of a piece to the next, in one size.
#pragma once

#include "garmentry/commands/features/SeamCorner.h"
#include "mainstay/Line2D.h"

#include <vector>

namespace OrvelSystem {

/// The cut line of one side, on its way to the corner.
struct CutSide {
    /// As far as the place square to the corner, until a finish shortens it.
    std::vector<Point2D> points;
    // The rest is about the side's end. The directions are unit vectors.
    double width = 0.0;
    /// Of the sewing line.
    Point2D tangent;
    Point2D outwards;
    /// Of the cut line, which differs where the allowance tapers.
    Point2D heading;
    /// What the finish adds after the points.
    std::vector<Point2D> beyond = {};
};

/// The cut line runs along one side, goes straight across to the end of the other, and back along that.
struct CutCorner {
    /// On the sewing line.
    Point2D position;
    /// Where only one side has an allowance, it is this.
    CutSide side1;
    CutSide side2;

    bool pointsOutwards() const;
    /// A finish that would reach far out from so flat or so sharp a corner gives way to the standard one.
    void finish(CornerFinish finish);
};

/// Where the cut lines of two edges meet that hardly turn against each other, seen from their joint.
Point2D slightMitre(Point2D outwards1, Point2D outwards2, double width);

} // namespace OrvelSystem
