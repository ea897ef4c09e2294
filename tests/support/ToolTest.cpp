/*
 * Runs a tool from the plug-in library on a document in a driven view, and checks what it did to
 * the document and its undo history. use() hands the tool to the view and then records a snapshot
 * and the undo index, against which both expectations compare the present state. Pieces must
 * therefore be added before use().
 */
#include "support/ToolTest.h"

#include "garmentry/scene/PatternScene.h"
#include "support/Import.h"

#include <QUndoStack>

#include <limits>
#include <stdexcept>

namespace OrvelSystem::Testing {

ToolTest::ToolTest() : m_user(std::make_shared<PatternScene>()) {}

void ToolTest::TearDown()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    m_user.picture(QString("%1.%2").arg(test->test_suite_name(), test->name()));
}

ViewDriver& ToolTest::use(const std::string& id)
{
    ToolFactory* factory = plugins().toolFactory();
    if (!factory)
        throw std::runtime_error(plugins().problems().join('\n').toStdString());
    auto tool = factory->createTool(id);
    if (!tool)
        throw std::runtime_error("no such tool: " + id);

    m_user.choose(std::move(tool));
    // Recorded after the choice, so that what choosing itself does is not counted as the tool's
    // work.
    m_before.emplace(*document());
    m_stepsBefore = undoStack().index();
    return m_user;
}

std::shared_ptr<Piece> ToolTest::add(std::shared_ptr<Piece> piece)
{
    document()->addPiece(piece);
    return piece;
}

void ToolTest::selectPiece(const std::shared_ptr<Piece>& piece)
{
    piece->setSelected({.whole = true, .parts = {}});
    scene().emitSelectionChanged();
}

void ToolTest::closeDocument()
{
    // A later expectation then stops with "no tool was used".
    m_before.reset();
    view().setScene(std::make_shared<PatternScene>());
}

void ToolTest::emptyDocument()
{
    undoStack().clear();
    for (const auto& piece : document()->pieces())
        document()->removePiece(piece);
}

double ToolTest::readOut(InfoField field)
{
    // NaN equals nothing, so comparing a hidden field with a number fails.
    return GetInfoBox()->value(field).value_or(std::numeric_limits<double>::quiet_NaN());
}

void ToolTest::expectUndoRestoresDocument(int steps)
{
    ASSERT_TRUE(m_before) << "no tool was used";
    // Stops here on a wrong count, because the redo below relies on it.
    ASSERT_EQ(undoStack().index() - m_stepsBefore, steps) << "the number of undo steps";
    const DocumentSnapshot after(*document());
    EXPECT_FALSE(after == *m_before) << "the document has not changed";

    undoStack().setIndex(m_stepsBefore);
    EXPECT_TRUE(DocumentSnapshot(*document()) == *m_before) << "undo does not restore the document";
    // Also leaves the document as the tool made it, for the rest of the test.
    undoStack().setIndex(m_stepsBefore + steps);
    EXPECT_TRUE(DocumentSnapshot(*document()) == after) << "redo does not repeat the change";
}

void ToolTest::expectNoChange()
{
    ASSERT_TRUE(m_before) << "no tool was used";
    EXPECT_EQ(undoStack().index(), m_stepsBefore) << "a command was pushed";
    EXPECT_TRUE(DocumentSnapshot(*document()) == *m_before) << "the document has changed";
}

} // namespace OrvelSystem::Testing
