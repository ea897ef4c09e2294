// An edit in the making: working copies of the pieces that it touches, and the pieces that it adds or removes. It ends
// as a command, or leaves no trace.
//
//     DocumentEdit edit(document);
//     if (!editInEverySize(edit.contents(piece), ...))
//         return nullptr;
//     return edit.finish<SplitShapeCommand>(tr("Split"));
#pragma once

#include "garmentry/commands/DocumentCommand.h"

#include <list>
#include <memory>

namespace OrvelSystem {

class DocumentEdit
{
public:
    explicit DocumentEdit(std::shared_ptr<Document> document) : m_document(std::move(document)) {}
    ~DocumentEdit();
    DocumentEdit(const DocumentEdit&) = delete;
    DocumentEdit& operator=(const DocumentEdit&) = delete;

    const std::shared_ptr<Document>& document() const { return m_document; }

    /// The piece's working copy, valid until restart() or finish().
    PieceContents& contents(const std::shared_ptr<Piece>& piece);
    /// A new piece, to be filled through contents(): an empty one in the document's sizes, or one with these contents.
    std::shared_ptr<Piece> addPiece();
    std::shared_ptr<Piece> addPiece(PieceContents contents);
    void removePiece(const std::shared_ptr<Piece>& piece) { m_removals.push_back(piece); }
    void setFrameSets(FrameSets sets) { m_frameSets = std::move(sets); }

    /// For dragging: shows the working copies in the document, until the edit is finished or dropped.
    void preview();
    /// Sets the working copies back to what the pieces were before the edit, for the next step of a drag.
    void restart();

    /// The command that makes the edit when it is pushed; its modified piece is the first one touched. Null when
    /// nothing would change, a coordinate is not finite, or a piece has left the document or changed meanwhile.
    template <class Command = DocumentCommand>
    Command* finish(const QString& text, QUndoCommand* parent = nullptr)
    {
        const std::shared_ptr<Piece> modified = m_drafts.empty() ? nullptr : m_drafts.front().piece;
        DocumentChange change = takeChange();
        return change.isEmpty() ? nullptr : new Command(text, *m_document, std::move(change), modified, parent);
    }

private:
    struct Draft {
        std::shared_ptr<Piece> piece;
        std::shared_ptr<const PieceContents> before;
        PieceContents working;
        bool isNew = false;
        std::shared_ptr<const PieceContents> shown = nullptr;
    };

    void endPreview();
    bool isSound(const Draft& draft) const;
    DocumentChange takeChange();

    std::shared_ptr<Document> m_document;
    std::list<Draft> m_drafts;
    std::vector<std::shared_ptr<Piece>> m_removals;
    std::optional<FrameSets> m_frameSets;
};

} // namespace OrvelSystem
