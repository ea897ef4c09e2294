#include "garmentry/commands/drafting/Anchor.h"

namespace OrvelSystem {

Anchor Anchor::on(const std::shared_ptr<Piece>& piece, const PatternSelection& pick)
{
    const bool onPoint = pick.kind() == Selection::Kind::Point;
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

std::shared_ptr<Piece> pieceToDrawIn(const PatternSelection& pick, const QList<std::shared_ptr<Piece>>& selected)
{
    return pick.isEmpty() ? selected.value(0) : pick.piece();
}

} // namespace OrvelSystem
