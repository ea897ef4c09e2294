// The base of every command. It knows how to do and undo any change, so a command class is only a static create() that
// works the change out, usually with a DocumentEdit. A command is never merged or obsolete: tools read it after the
// push.
#pragma once

#include "garmentry/commands/DocumentChange.h"

#include <QUndoCommand>

#include <functional>
#include <memory>

namespace OrvelSystem {

class DocumentCommand : public QUndoCommand
{
public:
    DocumentCommand(const QString& text, Document& document, DocumentChange change,
                    std::shared_ptr<Piece> modifiedPiece, QUndoCommand* parent = nullptr);

    /// Makes one undo step of something that changes the document directly, such as an import. When it gives false or
    /// throws, the document is put back.
    static bool record(Document& document, const QString& text, const std::function<bool()>& action);

    /// The piece that the command is mainly about; may be null.
    const std::shared_ptr<Piece>& modifiedPiece() const { return m_modifiedPiece; }

    void redo() override;
    void undo() override;

protected:
    Document& document() const { return m_document; }
    /// What the next redo or undo applies.
    DocumentChange& change() { return m_change; }

private:
    /// The document owns its undo stack, and so outlives the command.
    Document& m_document;
    DocumentChange m_change;
    std::shared_ptr<Piece> m_modifiedPiece;
    bool m_alreadyDone = false;
};

} // namespace OrvelSystem
