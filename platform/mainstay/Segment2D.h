// The straight stretch between two points.
#pragma once

#include "mainstay/Point2D.h"

namespace OrvelSystem {

struct Segment2D {
    Point2D p1;
    Point2D p2;

    constexpr Point2D vector() const { return p2 - p1; }
    double length() const { return p1.distance(p2); }

    friend constexpr bool operator==(const Segment2D&, const Segment2D&) = default;
};

} // namespace OrvelSystem
