// Copies the shape or the measure of one segment onto others.
#include "garmentry/commands/editing/CopyPasteShapeCommand.h"
#include "mainstay/OrvelCursor.h"
#include "tools/editing/CopyShapeDialog.h"
#include "tools/editing/SnappedPick.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

// Each flag is set or cleared by its own box, so the options hold just the checked ones.
CopyPasteShapeCommand::Options optionsOf(const CopyShapeDialog& dialog)
{
    return CopyPasteShapeCommand::Options()
        .setFlag(CopyPasteShapeCommand::PasteShape, dialog.pasteShapeChecked())
        .setFlag(CopyPasteShapeCommand::PasteMeasure, dialog.pasteMesureChecked())
        .setFlag(CopyPasteShapeCommand::KeepExtremes, dialog.doNotMoveExtreme())
        .setFlag(CopyPasteShapeCommand::ReportIntermediate, dialog.reportIntermediate());
}

// The copier decides what a press means: while it is null a press on the pattern copies,
// afterwards it pastes. Stopping drops the copy and returns to the first state.
class ToolCopyShape : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolCopyShape)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Copy/Paste Shape/Measure"); }

    void stop() override
    {
        m_copier.reset();
        PatternTool::stop();
    }

    void activeCursor(QCursor& cursor) const override
    {
        cursor = !m_copier ? OrvelCursor::ufo() : m_multiple ? OrvelCursor::crossplus() : OrvelCursor::cross();
    }

    bool onKeyChanged(bool pressed, unsigned key) override
    {
        // Shift is followed only once something is copied, as it bears on pasting alone.
        return m_copier && trackKey(Qt::Key_Shift, m_multiple, pressed, key);
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const SnappedPick click = pickOnPattern(view, event);
        if (!click.pick)
            return;
        if (!m_copier) {
            copy(view, click);
            return;
        }
        push(view, m_copier->paste(view->document(), click.pick));
        // With Shift the copy stays and can be pasted onto further segments; without it one paste
        // ends the tool.
        if (!m_multiple)
            stop();
    }

private:
    void copy(DocumentView* view, const SnappedPick& click)
    {
        // When nothing can be copied from the pick, the copier stays null and the next press tries
        // again.
        m_copier = CopyPasteShapeCommand::copy(view->document(), click.pick);
        if (!m_copier)
            return;
        createPivot(view->scene(), click.point);
        CopyShapeDialog dialog(view);
        // The tool may be stopped while the dialog is open, which empties the copier, so it is
        // tested again before use. Cancelling throws the copy away.
        if (confirmed(dialog) && m_copier)
            m_copier->setOptions(optionsOf(dialog));
        else
            stop();
    }

    bool m_multiple = false;
    std::shared_ptr<CopyPasteShapeCommand::ShapeCopy> m_copier;
};

ORVEL_REGISTER_TOOL(ToolCopyShape, "scopy", ":/images/tool_copyshape.png");

} // namespace
} // namespace OrvelSystem
