/*
 * Changes an open document's pieces, sizes and frame sets, and emits the matching signal after the
 * change, so that listeners find the new state. These methods put nothing on the undo stack
 * themselves.
 */
#include "garmentry/model/Document.h"

#include <QUndoStack>

#include <algorithm>
#include <limits>

namespace OrvelSystem {
namespace {

/// Between what a document holds and what is laid beside it, in centimetres.
constexpr double kLayoutGap = 5.0;

} // namespace

Document::Document() : m_undoStack(std::make_unique<QUndoStack>()) {}

// Defined here because the unique_ptr needs the complete QUndoStack, which the header only
// declares.
Document::~Document() = default;

void Document::addPiece(const std::shared_ptr<Piece>& piece, bool onTop)
{
    insertPiece(onTop ? m_pieces.size() : 0, piece);
}

void Document::insertPiece(qsizetype index, const std::shared_ptr<Piece>& piece)
{
    // An index past the end appends: 9 in a list of 3 becomes 3.
    m_pieces.insert(std::min(index, m_pieces.size()), piece);
    emit pieceAdded(piece);
}

void Document::removePiece(const std::shared_ptr<Piece>& piece)
{
    // Undo takes pieces off the top. The argument may be the list's own entry, hence the taken pointer.
    const qsizetype index = m_pieces.lastIndexOf(piece);
    if (index < 0)
        return;
    const std::shared_ptr<Piece> removed = m_pieces.takeAt(index);
    // The selection is cleared before listeners hear of the removal, and the local pointer keeps
    // the piece alive meanwhile.
    removed->setSelected({});
    emit pieceRemoved(removed);
}

void Document::setContents(const std::shared_ptr<Piece>& piece, std::shared_ptr<const PieceContents> contents)
{
    piece->setContents(std::move(contents));
    emit pieceChanged(piece);
}

double Document::getRightLength() const
{
    if (m_pieces.isEmpty())
        return 0.0;
    // Starting from 0 would be wrong for pieces left of the origin: a right edge at -20 gives -15.
    double right = std::numeric_limits<double>::lowest();
    for (const auto& piece : m_pieces)
        right = std::max(right, piece->boundingRect().xMax);
    return right + kLayoutGap;
}

Point2D Document::positionOf(const FrameElement::End& end) const
{
    for (const auto& piece : m_pieces) {
        if (const auto position = end.point ? piece->base().position(end.point) : std::nullopt)
            return *position;
    }
    // Reached when the end has no point, or when no piece holds that point any longer.
    return end.position;
}

void Document::setGradingNest(const GradingNest& nest)
{
    m_nest = nest;
    emit gradingNestChanged();
}

void Document::setFrameSets(FrameSets sets)
{
    m_frameSets = std::move(sets);
    emit frameSetsChanged();
}

void Document::modified(bool redraw)
{
    if (redraw)
        emit redrawRequested();
}

} // namespace OrvelSystem
