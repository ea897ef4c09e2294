// The importers' point, from the moment it is read until its piece is built.
//
// It is a Point2D, so arithmetic and comparison see its position only.
#pragma once

#include "Source/Positions.h"
#include "garmentry/model/OrvelPoint.h"

#include <memory>
#include <vector>

namespace OrvelSystem::Geometry {

/// How every size draws one line, where a file draws each size apart: the vertices of that size's own line, one list
/// for each size in nest order, empty for the sample size and for a size the file does not draw.
struct SizeDrawings {
    std::vector<std::vector<Point2D>> lines;
};

enum class PointType : int {
    Plain = 0,
    Turn = 1,  ///< a corner
    Curve = 2, ///< lies on a smooth stretch between two corners
    Notch = 3,
    PunchHole = 4,
};

struct Point : Point2D {
    /// The `angle` of a point whose file gave none.
    static constexpr double kAngleNotGiven = OrvelSystem::kAngleNotGiven;

    Point() = default;
    Point(double atX, double atY, PointType kind = PointType::Plain) : Point2D{atX, atY}, type(kind) {}
    /// A computed position becomes a fresh point: every other field has its default.
    Point(Point2D position) : Point2D(position) {}

    Point2D position() const { return *this; }
    /// Changes x and y and nothing else.
    void moveTo(Point2D position) { static_cast<Point2D&>(*this) = position; }

    /// Scales x and y. The offsets come in their own unit and are left alone.
    Point& operator*=(double factor)
    {
        moveTo(factor * *this);
        return *this;
    }

    // The small fields come first, together, so that a point of a large marker wastes no room between them.
    int layer = 0;
    int gradeRule = 0; ///< 0: none
    PointType type = PointType::Plain;
    bool gradeFlag = false; ///< the same rule was stamped on the point twice
    bool notchFlag = false;
    /// Only a validation curve has it, not the design line: the sizes of a piece may differ in such points.
    bool fromValidationCurve = false;
    /// Put into a line for a notch that the file marks between two of its vertices: other sizes need not have it.
    bool betweenVertices = false;
    double z = 0.0;
    double angle = kAngleNotGiven; ///< of a notch, in degrees
    double thickness = 0.0;
    double t = 0.0;                   ///< parameter on the curve being fitted, from 0 to 1
    std::vector<Point2D> sizeOffsets; ///< one per size in nest order; empty when not graded
    /// Where a file draws each size apart, the sizes' own lines that this point lies on, and where on each it lies:
    /// one place for each size in nest order, counted in vertices from the line's first (2.5 is halfway from its
    /// third vertex to its fourth). A size that has no line of its own there has a place that is not a number.
    std::shared_ptr<const SizeDrawings> drawings;
    std::vector<double> placesAlong;
};

} // namespace OrvelSystem::Geometry
