// One edge in one size: a quadratic Bézier curve, or a straight line as the curve whose control is at its middle.
#pragma once

#include "garmentry/geometry/Transform2D.h"
#include "mainstay/Rectangle.h"

#include <optional>
#include <utility>
#include <vector>

namespace OrvelSystem {

/// How far a flattened curve may lie from the true one, in centimetres.
inline constexpr double kFlatness = 0.002;
/// Places of a pattern that lie no further apart than this are one place, in centimetres.
inline constexpr double kSamePlace = 1e-7;

struct Bezier {
    Point2D start;
    Point2D end;
    /// None for a straight edge.
    std::optional<Point2D> control = std::nullopt;

    bool isCurve() const { return control.has_value(); }
    Point2D controlOrMiddle() const { return control.value_or(midpoint(start, end)); }

    // The parameter t runs from 0 at the start to 1 at the end.
    Point2D pointAt(double t) const;
    /// A unit vector, also where the control lies on an end; zero only for an edge of no length.
    Point2D tangentAt(double t) const;

    double length() const { return lengthTo(1.0); }
    double lengthTo(double t) const;
    /// The parameter at a distance from the start, within [0, 1].
    double parameterAt(double distance) const;
    /// The parameter of the nearest place.
    double nearest(Point2D point) const;
    Rectangle bounds() const;

    /// The same shape between two parameters; backwards when from is the larger.
    Bezier part(double from, double to) const;
    Bezier reversed() const { return {end, start, control}; }
    Bezier transformed(const Transform2D& transform) const;

    /// The parameters at which the line is met, ascending. An edge that lies in the line meets it nowhere.
    std::vector<double> intersections(const Line2D& line) const;
    /// The parameters of each crossing, here and on the other edge.
    std::vector<std::pair<double, double>> intersections(const Bezier& other) const;

    /// How many equal steps of t keep the chords within the tolerance.
    int flatSteps(double tolerance = kFlatness) const;

    friend bool operator==(const Bezier&, const Bezier&) = default;
};

} // namespace OrvelSystem
