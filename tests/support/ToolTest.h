// The fixture for tools: an empty document in a real view, and the real tools library, which the test program must name
// under LOADS.
//
//     const auto piece = add(...);
//     use("seam").answer({{"editValue1", "1"}}).click({20, 0});
//     ... measure the piece ...
//     expectUndoRestoresDocument();
#pragma once

#include "garmentry/commands/DocumentSnapshot.h"
#include "garmentry/model/Document.h"
#include "mainstay/InfoBox.h"
#include "support/Transcript.h"
#include "support/ViewDriver.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace OrvelSystem::Testing {

class ToolTest : public testing::Test
{
protected:
    ToolTest();
    /// Saves a picture of what the test leaves, if ORVEL_PICTURES names a folder.
    void TearDown() override;

    /// Chooses a new tool of that id, and remembers the document as it is now for the two expectations below.
    ViewDriver& use(const std::string& id);
    /// Goes on with the tool in use.
    ViewDriver& user() { return m_user; }

    DocumentView& view() const { return m_user.view(); }
    DocumentScene& scene() const { return *view().scene(); }
    std::shared_ptr<Document> document() const { return view().document(); }
    QUndoStack& undoStack() const { return *document()->undoStack(); }
    QList<SizeNumber> sizes() const { return document()->gradingNest().sizeNumberList(); }

    /// Puts a piece into the document, outside its history.
    std::shared_ptr<Piece> add(std::shared_ptr<Piece> piece);
    /// Selects the piece as a whole, besides what is selected already.
    void selectPiece(const std::shared_ptr<Piece>& piece);
    /// As the window's New does: the scene and the document die.
    void closeDocument();
    /// Takes every piece out of the document and forgets its history, for the next case of a table.
    void emptyDocument();

    /// NaN while the field is not shown.
    static double readOut(InfoField field);

    /// Since use(), the document has changed in exactly that many undo steps; undo brings it back exactly,
    /// and redo exactly to what it is now.
    void expectUndoRestoresDocument(int steps = 1);
    /// Since use(), neither the document nor its history has changed.
    void expectNoChange();

    Transcript said;

private:
    ViewDriver m_user;
    std::optional<DocumentSnapshot> m_before;
    int m_stepsBefore = 0;
};

} // namespace OrvelSystem::Testing
