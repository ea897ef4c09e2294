// The importers' point, from the moment it is read until its piece is built.
//
// It is a Point2D, so arithmetic and comparison see its position only.
#pragma once

#include "Source/Positions.h"
#include "garmentry/model/OrvelPoint.h"

#include <memory>
#include <vector>

namespace OrvelSystem::Geometry {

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

    int layer = 0;
    int gradeRule = 0;      ///< 0: none
    bool gradeFlag = false; ///< the same rule was stamped on the point twice
    PointType type = PointType::Plain;
    double z = 0.0;
    double angle = kAngleNotGiven; ///< of a notch, in degrees
    double thickness = 0.0;
    double t = 0.0; ///< parameter on the curve being fitted, from 0 to 1
    bool notchFlag = false;
    /// Only a validation curve has it, not the design line: the sizes of a piece may differ in such points.
    bool fromValidationCurve = false;
    /// Put into a line for a notch that the file marks between two of its vertices: other sizes need not have it.
    bool betweenVertices = false;
    std::vector<Point2D> sizeOffsets; ///< one per size in nest order; empty when not graded
};

} // namespace OrvelSystem::Geometry
