/*
 * Packs pieces into rows by their bounding boxes before moving any of them. layoutPieces measures
 * and sorts the pieces, fillRows gives each slot a place relative to (0, 0), and the last loop
 * turns that place into a shift from where the piece was drawn.
 */
#include "Building/PieceLayout.h"

#include "garmentry/model/Document.h"
#include "garmentry/model/Piece.h"
#include "garmentry/model/PieceEditor.h"

#include <algorithm>
#include <cmath>

namespace OrvelSystem::Building {

namespace {

/// The gap between pieces and between rows, as a share of the mean width.
constexpr double kGap = 0.05;

struct Slot {
    std::shared_ptr<Piece> piece;
    Rectangle bounds;
    Point2D leftTop;
};

/// Fills rows from (0, 0) to the right and downwards, and returns the lowest y reached.
double fillRows(std::vector<Slot>& places)
{
    double totalWidth = 0.0;
    for (const Slot& slot : places)
        totalWidth += slot.bounds.width();
    const auto count = static_cast<double>(places.size());
    const double meanWidth = totalWidth / count;
    // Gives roughly as many rows as pieces per row: four pieces 10 wide make the limit 20 and the
    // gap 0.5, so the second leaves next.x at 21 and a new row begins.
    const double rowLimit = std::sqrt(count) * meanWidth;
    const double gap = kGap * meanWidth;

    Point2D next;
    double bottom = 0.0;
    for (Slot& slot : places) {
        slot.leftTop = next;
        bottom = std::min(bottom, next.y - slot.bounds.height());
        next.x += slot.bounds.width() + gap;
        if (next.x >= rowLimit)
            next = {0.0, bottom - gap};
    }
    return bottom;
}

} // namespace

void layoutPieces(Document& document, const std::vector<std::shared_ptr<Piece>>& pieces)
{
    if (pieces.empty())
        return;
    std::vector<Slot> places;
    for (const auto& piece : pieces)
        places.push_back({piece, piece->boundingRect(), {}});
    std::ranges::stable_sort(places, {}, [](const Slot& slot) { return slot.bounds.height(); });

    const double bottom = fillRows(places);
    // Taken before the first addPiece, so that all slots share one origin. Since bottom is never
    // above zero, negating it lifts the lowest edge to y = 0.
    const Point2D origin(document.getRightLength(), -bottom);
    for (const Slot& slot : places) {
        const Point2D move = origin + slot.leftTop - slot.bounds.leftTop();
        Piece::startEdition(slot.piece)->layoutPiece(OrvelPoint(move.x, move.y, OrvelPoint::Category::Key));
        document.addPiece(slot.piece, true);
    }
}

} // namespace OrvelSystem::Building
