// A place from which something new is drawn. On a point or a line of the piece it is graded as they are; elsewhere it
// is the same in every size.
#pragma once

#include "garmentry/scene/PatternSelection.h"

namespace OrvelSystem {

/// A place that was measured out, and not clicked, is on a point or a line only within this many centimetres.
inline constexpr double kMeasuredTolerance = 0.02;

struct Anchor {
    /// In the base size.
    Point2D position;
    Id point = {};
    std::optional<EdgePlace> place = std::nullopt;

    /// On what was picked, if that is a point or a line of this piece; otherwise free, at the pick's position.
    static Anchor on(const std::shared_ptr<Piece>& piece, const PatternSelection& pick);

    bool isFree() const { return !point && !place; }
    Point2D positionIn(const Shape& size) const;
    /// Where something that was measured out from here by that offset, and that landed at that place of an edge in the
    /// base size, lies in another size: on the same edge, as far from here as in the base, and where the offset alone
    /// would put it or nearest to that. Where the edge does not come that far, the place nearest to the offset's end.
    EdgePlace measuredOn(const Shape& size, EdgePlace landed, Point2D offset) const;
};

/// Whether a place that measuredOn() gave is an end of its edge, where the edge does not come that far in that size:
/// there it would be that end's point, and not a point of its own.
bool isEndOfEdge(const EdgePlace& place);

/// The piece that a drawing made at the pick belongs to: the picked one, else the first of the selected ones, else
/// null.
std::shared_ptr<Piece> pieceToDrawIn(const PatternSelection& pick, const QList<std::shared_ptr<Piece>>& selected);

} // namespace OrvelSystem
