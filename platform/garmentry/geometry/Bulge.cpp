/*
 * Reshapes a chain in the frame of its chord, where the start is the origin, the end lies on +x
 * and fullness is height in y. Both bulging functions bring the chain to depth 1, scale y to the
 * depth they want and lay the result back. One is given that depth, the other finds it by
 * bisection on the length.
 */
#include "garmentry/geometry/Bulge.h"

#include <algorithm>
#include <cmath>

namespace OrvelSystem {
namespace {

bool hasChord(const Chain& chain)
{
    return !chain.empty() && !chain.start().equals(chain.end(), kSamePlace);
}

/// Lays the chord along +x from the origin.
Transform2D ontoChord(const Chain& chain)
{
    return Transform2D::translation(-chain.start()).then(Transform2D::rotation(-(chain.end() - chain.start()).angle()));
}

Transform2D backFromChord(const Chain& chain)
{
    return Transform2D::rotation((chain.end() - chain.start()).angle()).then(Transform2D::translation(chain.start()));
}

/// The chain in its chord's frame, scaled to a depth of 1.
Chain unitBulge(const Chain& chain)
{
    Chain level = chain.transformed(ontoChord(chain));
    if (const double depth = depthOf(chain); depth > kSamePlace)
        return level.transformed(Transform2D::scaling(1.0, 1.0 / depth));

    // Each edge becomes its stretch of one parabola.
    const double chord = level.end().x;
    // At t = 0.5 a control at height 2 puts the curve at 0.5 * 2 = 1, the unit depth. With the
    // control over the middle, x grows evenly with t, so x / chord is the parameter and joints
    // keep their x.
    const Bezier bow{{0.0, 0.0}, {chord, 0.0}, Point2D(chord / 2, 2.0)};
    for (Bezier& edge : level.edges)
        edge = bow.part(edge.start.x / chord, edge.end.x / chord);
    return level;
}

Chain withDepth(const Chain& unit, double depth)
{
    return unit.transformed(Transform2D::scaling(1.0, depth));
}

Chain laidOn(const Chain& original, const Chain& level)
{
    Chain laid = level.transformed(backFromChord(original));
    // Turning there and back rounds, so the ends are copied to stay exactly where they were.
    laid.edges.front().start = original.start();
    laid.edges.back().end = original.end();
    return laid;
}

} // namespace

double depthOf(const Chain& chain)
{
    if (hasChord(chain)) {
        const Rectangle box = chain.transformed(ontoChord(chain)).bounds();
        return std::max(box.yMax, -box.yMin);
    }
    double depth = 0.0;
    for (const Point2D point : chain.flattened())
        depth = std::max(depth, point.distance(chain.start()));
    return depth;
}

std::optional<Chain> bulgedToDepth(const Chain& chain, double depth)
{
    if (!hasChord(chain) || !(depth >= 0.0))
        return std::nullopt;
    return laidOn(chain, withDepth(unitBulge(chain), depth));
}

std::optional<Chain> bulgedToLength(const Chain& chain, double length)
{
    if (!hasChord(chain))
        return std::nullopt;
    const Chain unit = unitBulge(chain);
    // Negated so that a NaN length is refused too.
    if (!(length >= withDepth(unit, 0.0).length() - kSamePlace))
        return std::nullopt;

    // The length grows with the depth, and is at least twice that.
    constexpr int kHalvings = 60;
    double shallow = 0.0;
    // For a length of 10 the search spans depths 0 to 5: going out 5 and back is already 10 long.
    double deep = length / 2;
    for (int i = 0; i < kHalvings; ++i) {
        const double depth = (shallow + deep) / 2;
        (withDepth(unit, depth).length() < length ? shallow : deep) = depth;
    }
    return laidOn(chain, withDepth(unit, shallow));
}

} // namespace OrvelSystem
