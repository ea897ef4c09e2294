/*
 * Carries a DocumentChange through Qt's undo stack. redo() and undo() make the same swap, because
 * each swap leaves the opposite direction in m_change. record() starts from the other end: the
 * action changes the document first, and the inverse is derived from a snapshot.
 */
#include "garmentry/commands/DocumentCommand.h"

#include <QScopeGuard>
#include <QUndoStack>

#include <utility>

namespace OrvelSystem {

DocumentCommand::DocumentCommand(const QString& text, Document& document, DocumentChange change,
                                 std::shared_ptr<Piece> modifiedPiece, QUndoCommand* parent)
    : QUndoCommand(text, parent), m_document(document), m_change(std::move(change)),
      m_modifiedPiece(std::move(modifiedPiece))
{}

bool DocumentCommand::record(Document& document, const QString& text, const std::function<bool()>& action)
{
    const DocumentSnapshot before(document);
    auto putBack = qScopeGuard([&] { DocumentChange::backTo(before, document).swapWith(document); });
    if (!action())
        return false;
    putBack.dismiss();

    if (DocumentChange inverse = DocumentChange::backTo(before, document); !inverse.isEmpty()) {
        auto* command = new DocumentCommand(text, document, std::move(inverse), nullptr);
        // push() calls redo() at once. The flag makes that first call do nothing, as a swap here
        // would take back what the action has just done.
        command->m_alreadyDone = true;
        document.undoStack()->push(command);
    }
    return true;
}

void DocumentCommand::redo()
{
    if (!std::exchange(m_alreadyDone, false))
        m_change.swapWith(m_document);
}

void DocumentCommand::undo()
{
    m_change.swapWith(m_document);
}

} // namespace OrvelSystem
