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
};

/// The piece that a drawing made at the pick belongs to: the picked one, else the first of the selected ones, else
/// null.
std::shared_ptr<Piece> pieceToDrawIn(const PatternSelection& pick, const QList<std::shared_ptr<Piece>>& selected);

} // namespace OrvelSystem
