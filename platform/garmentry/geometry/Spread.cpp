/*
 * Pairs points at equal shares of the two sides' lengths into rungs, and gives each rung's strip a
 * move that is the identity at first. open() chains the moves outwards from the middle, and map()
 * blends two neighbouring ones. The rungs never move, so shareAt() takes a point as it lay before
 * opening.
 */
#include "garmentry/geometry/Spread.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

constexpr std::size_t kSlashes = 64;
constexpr std::size_t kMiddleStrip = kSlashes / 2;

} // namespace

Spread::Spread(const Chain& a, const Chain& b) : m_moves(kSlashes + 1)
{
    const double lengthA = a.length();
    const double lengthB = b.length();
    for (std::size_t i = 0; i <= kSlashes; ++i) {
        const double share = static_cast<double>(i) / kSlashes;
        m_rungs.push_back({a.pointAt(share * lengthA), b.pointAt(share * lengthB)});
    }
    const Rung& middle = m_rungs[kMiddleStrip];
    // Only a gives the direction, since b may have no length.
    m_sense = std::copysign(1.0, (middle.a - middle.b).cross(a.end() - a.start()));
}

double Spread::shareAt(Point2D point) const
{
    double previous = 0.0;
    for (std::size_t i = 0; i <= kSlashes; ++i) {
        const double beyond = distanceBeyond(m_rungs[i], point);
        // Goes back from this rung to the zero between the two: with 3 at rung 9 and -1 at rung
        // 10, the share is 9.75 / 64.
        if (beyond <= 0.0)
            return i == 0 ? 0.0 : (static_cast<double>(i) + beyond / (previous - beyond)) / kSlashes;
        previous = beyond;
    }
    return 1.0;
}

void Spread::open(double gapA, double gapB)
{
    // How one strip moves against its neighbour.
    const auto opening = [&](std::size_t from, std::size_t to) {
        const Point2D hinge = midpoint(m_rungs[from].b, m_rungs[to].b);
        const Point2D slash = midpoint(m_rungs[from].a, m_rungs[to].a) - hinge;
        const double share = (to > from ? m_sense : -m_sense) / kSlashes;
        // The turn opens side a by its part of gapA - gapB; the shift then adds gapB's part at
        // both sides.
        const double turn = toDegrees(share * (gapA - gapB) / slash.module());
        const Point2D gap = slash.normalized().perpendicular().rotated(turn / 2.0) * (share * gapB);
        return Transform2D::rotation(turn, hinge).then(Transform2D::translation(gap));
    };
    // Each opening is worked out on unmoved cloth and then carried along by the neighbour's
    // finished move, so the order must be outwards from the middle.
    for (std::size_t i = kMiddleStrip; i < kSlashes; ++i)
        m_moves[i + 1] = opening(i, i + 1).then(m_moves[i]);
    for (std::size_t i = kMiddleStrip; i > 0; --i)
        m_moves[i - 1] = opening(i, i - 1).then(m_moves[i]);
}

Point2D Spread::map(Point2D point, double share) const
{
    const double place = std::clamp(share, 0.0, 1.0) * kSlashes;
    // Share 1 gives place 64, which must count as the end of strip 63 to keep strip + 1 in range.
    const std::size_t strip = std::min(static_cast<std::size_t>(place), kSlashes - 1);
    return lerp(m_moves[strip].map(point), m_moves[strip + 1].map(point), place - static_cast<double>(strip));
}

Point2D Spread::mapDirection(Point2D direction, double share) const
{
    // Subtracting the mapped origin cancels the shift.
    return (map(direction, share) - map(Point2D::origin(), share)).normalized();
}

double Spread::distanceBeyond(const Rung& rung, Point2D point) const
{
    return m_sense * (rung.a - rung.b).normalized().cross(point - rung.b);
}

} // namespace OrvelSystem
