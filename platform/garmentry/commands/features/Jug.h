// The cloth that a dart or a pleat folds away, in one size: a strip between two sides, seen from its mouth.
#pragma once

#include "garmentry/geometry/Chain.h"

namespace OrvelSystem {

struct Jug {
    /// A line across the jug. The first side is the one to which it is pressed.
    struct Row {
        Point2D first;
        Point2D second;

        Point2D middle() const { return midpoint(first, second); }
        double width() const { return first.distance(second); }
        /// Each end comes nearer to the middle, and stops there.
        Row narrowed(double distance) const;
    };

    Row mouth;
    /// Twice the apex for a dart.
    Row end;
    /// How far from the mouth the sides run parallel before they make for the end.
    double parallelLength = 0.0;

    double length() const { return mouth.middle().distance(end.middle()); }
    /// A unit vector from the mouth to the end.
    Point2D axis() const { return (end.middle() - mouth.middle()).normalized(); }
    /// Whether the first side lies clockwise round the piece from the mouth.
    bool closesClockwise() const { return axis().cross(mouth.first - mouth.second) > 0.0; }

    /// The depth is from the mouth, and stops at the end.
    Row rowAt(double depth) const;
    /// Both run from the mouth to the end.
    Chain firstSide() const;
    Chain secondSide() const { return pressedTheOtherWay().firstSide(); }

    Jug pressedTheOtherWay() const { return {{mouth.second, mouth.first}, {end.second, end.first}, parallelLength}; }
    Jug fromTheEnd() const { return {end, mouth}; }
};

} // namespace OrvelSystem
