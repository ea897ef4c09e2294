// Slashing a piece many times, at even steps from one side across to another, and opening every slash alike. So many
// slashes bend the cloth between the two sides smoothly; what lies before the first and after the last only moves.
#pragma once

#include "garmentry/geometry/Chain.h"

#include <vector>

namespace OrvelSystem {

class Spread
{
public:
    /// The sides run the same way. The second may have no length, and is then the hinge of a fan.
    Spread(const Chain& a, const Chain& b);

    /// How many of the slashes lie before the point, as a share from 0 to 1.
    double shareAt(Point2D point) const;

    /// Sets what the gaps add up to at each side; a negative sum overlaps. The middle of the piece stays where it is.
    void open(double gapA, double gapB);
    /// Where a point with that share of the slashes before it comes to lie.
    Point2D map(Point2D point, double share) const;
    /// The same for a direction, as a unit vector.
    Point2D mapDirection(Point2D direction, double share) const;

private:
    struct Rung {
        Point2D a;
        Point2D b;
    };

    double distanceBeyond(const Rung& rung, Point2D point) const;

    /// From side to side along the middle of each strip, but along the sides' ends for the first and the last.
    std::vector<Rung> m_rungs;
    /// 1 where the later strips lie to the left of the way from b to a, else -1.
    double m_sense = 1.0;
    /// One for each strip.
    std::vector<Transform2D> m_moves;
};

} // namespace OrvelSystem
