// The places on a piece's outline at which a dart or a pleat is to begin, gathered click by click.
#pragma once

#include "garmentry/scene/PatternSelection.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace OrvelSystem {

/// What a drawn or imported line may miss by, in centimetres.
inline constexpr double kDrawingTolerance = 0.05;

/// A piece as it was at a click. What was picked of it holds for as long as the piece has not changed.
struct ClickedPiece {
    std::shared_ptr<Piece> piece;
    std::shared_ptr<const PieceContents> contents;

    static ClickedPiece of(const std::shared_ptr<Piece>& piece) { return {piece, piece->sharedContents()}; }
    bool isCurrent() const { return piece && piece->sharedContents() == contents; }
};

/// Where the pick lies on the piece's closed outline. Nothing off it, or in the mouth of a dart or a pleat.
std::optional<EdgePlace> freePlaceOnOutline(const PatternSelection& pick, const Piece& piece);

/// Whether the path is an open internal line without a bend, and is not a dart's.
bool isFreeStraightLine(const PieceContents& piece, const Path& path);
/// The vertex of the outline at which a line ends, in every size; it is added if need be.
Id vertexUnder(PieceContents& piece, Id lineEnd);
/// Whether a line that was drawn or imported to end on the outline does so, and not in a mouth.
bool endsOnOutline(const PieceContents& piece, Point2D end);

struct OutlineClicks : ClickedPiece {
    std::vector<EdgePlace> places;

    /// How many places there are. They are forgotten if their piece has changed meanwhile.
    int count();
    /// Declines a pick that is no new, free place on the outline of the same piece.
    bool add(const PatternSelection& pick);

    Point2D point(std::size_t click, const Shape& shape) const;
    /// The vertices at the first two places, which are added where there are none.
    std::pair<Id, Id> makeVertices(PieceContents& working) const;
};

} // namespace OrvelSystem
