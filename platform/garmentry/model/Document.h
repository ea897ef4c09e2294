// An open pattern: its pieces, its sizes, its frame sets and the history of its edits. The setters here are for
// importers and commands; a tool changes a document only by pushing a command on its undo stack.
#pragma once

#include "garmentry/model/FrameSet.h"
#include "garmentry/model/GradingNest.h"
#include "garmentry/model/Piece.h"
#include "garmentry/model/SummaryInfo.h"

#include <QList>
#include <QObject>

#include <memory>

class QUndoStack;

namespace OrvelSystem {

class Document : public QObject
{
    Q_OBJECT

public:
    Document();
    ~Document() override;

    QUndoStack* undoStack() const { return m_undoStack.get(); }

    /// From the bottom to the top.
    const QList<std::shared_ptr<Piece>>& pieces() const { return m_pieces; }
    bool contains(const std::shared_ptr<Piece>& piece) const { return m_pieces.contains(piece); }
    /// An empty piece in the document's sizes, not yet added.
    std::shared_ptr<Piece> createPiece(const QString& name) const { return Piece::create(*this, name, false); }
    void addPiece(const std::shared_ptr<Piece>& piece, bool onTop = true);
    void insertPiece(qsizetype index, const std::shared_ptr<Piece>& piece);
    void removePiece(const std::shared_ptr<Piece>& piece);
    void setContents(const std::shared_ptr<Piece>& piece, std::shared_ptr<const PieceContents> contents);
    /// An x to the right of every piece, where more can be laid; 0 in an empty document.
    double getRightLength() const;
    /// Where a frame element's end lies now.
    Point2D positionOf(const FrameElement::End& end) const;

    /// The sizes of new pieces. Each piece keeps its own.
    const GradingNest& gradingNest() const { return m_nest; }
    void setGradingNest(const GradingNest& nest);

    const SummaryInfo& summaryInfo() const { return m_summary; }
    void setSummaryInfo(const SummaryInfo& summary) { m_summary = summary; }

    const FrameSets& frameSets() const { return m_frameSets; }
    void setFrameSets(FrameSets sets);

    /// Asks the views to draw again. It says nothing of unsaved changes.
    void modified(bool redraw);

signals:
    void pieceAdded(const std::shared_ptr<OrvelSystem::Piece>& piece);
    void pieceRemoved(const std::shared_ptr<OrvelSystem::Piece>& piece);
    void pieceChanged(const std::shared_ptr<OrvelSystem::Piece>& piece);
    void gradingNestChanged();
    void frameSetsChanged();
    void redrawRequested();

private:
    QList<std::shared_ptr<Piece>> m_pieces;
    GradingNest m_nest = GradingNest::standard();
    SummaryInfo m_summary;
    FrameSets m_frameSets;
    std::unique_ptr<QUndoStack> m_undoStack;
};

} // namespace OrvelSystem
