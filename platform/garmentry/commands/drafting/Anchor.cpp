/*
 * Ties the start or end of a drawing to what was picked, and finds where it lies in other sizes. A
 * point outranks a place on an edge, and a free anchor has the same position everywhere.
 */
#include "garmentry/commands/drafting/Anchor.h"

namespace OrvelSystem {

Anchor Anchor::on(const std::shared_ptr<Piece>& piece, const PatternSelection& pick)
{
    const bool onPoint = pick.kind() == Selection::Kind::Point;
    // A pick on another piece counts as free, because its ids mean nothing in this one.
    if (pick.piece() != piece || (!onPoint && !pick.place()))
        return {pick.position()};
    return {pick.point(), onPoint ? pick.id() : Id(), pick.place()};
}

Point2D Anchor::positionIn(const Shape& size) const
{
    if (point)
        return *size.position(point);
    return place ? size.edge(place->edge)->pointAt(place->t) : position;
}

EdgePlace Anchor::measuredOn(const Shape& size, EdgePlace landed, Point2D offset) const
{
    const std::optional<Bezier> edge = size.edge(landed.edge);
    if (!edge)
        return landed;
    const Point2D from = positionIn(size);
    const Point2D target = from + offset;
    const auto beyond = [&](double t) { return edge->pointAt(t).distance(from) > offset.module(); };

    // The edge crosses the circle of that radius where it passes from inside to outside, a few times at most.
    constexpr int kSteps = 64;
    constexpr int kHalvings = 60;
    std::optional<double> nearest;
    const auto consider = [&](double t) {
        if (!nearest || edge->pointAt(t).distance(target) < edge->pointAt(*nearest).distance(target))
            nearest = t;
    };
    for (int i = 0; i < kSteps; ++i) {
        double inner = double(i) / kSteps;
        double outer = double(i + 1) / kSteps;
        // Equal sides mean no crossing, or an even number that this step is too coarse to see.
        if (beyond(inner) == beyond(outer))
            continue;
        for (int halving = 0; halving < kHalvings; ++halving) {
            const double middle = (inner + outer) / 2.0;
            (beyond(middle) == beyond(inner) ? inner : outer) = middle;
        }
        // With the start at (0, 0), offset (3, 4) and an edge from (4, 0) to (4, 10), the side
        // changes between 19/64 and 20/64, and halving closes in on 0.3: the point (4, 3), 5 away.
        consider((inner + outer) / 2.0);
    }
    return {landed.edge, nearest.value_or(edge->nearest(target))};
}

bool isEndOfEdge(const EdgePlace& place)
{
    return place.t <= kSamePlace || place.t >= 1.0 - kSamePlace;
}

std::shared_ptr<Piece> pieceToDrawIn(const PatternSelection& pick, const QList<std::shared_ptr<Piece>>& selected)
{
    return pick.isEmpty() ? selected.value(0) : pick.piece();
}

} // namespace OrvelSystem
