// Changes the length of the clicked segment; with Alt, size by size.
#include "garmentry/commands/editing/SegmentLengthCommand.h"
#include "tools/editing/SegmentLengthDialog.h"
#include "tools/editing/SegmentLengthGradedDialog.h"
#include "tools/editing/SnappedPick.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

class ToolSegmentLength : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolSegmentLength)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Segment Length"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        // Clears what an earlier press reported, so that an old message does not seem to belong to
        // this click.
        unsay();
        const auto pick = pickOnPattern(view, event).pick;
        double length = 0.0;
        bool readOnly = false;
        // The present length comes from the click check. Only the single-size dialog is given it;
        // the graded one works from the list that prepareForGradingMode() fills.
        if (SegmentLengthCommand::isValidClick(pick, &length, &readOnly))
            push(view, option() ? askGradedLengths(view, pick, readOnly) : askLength(view, pick, length, readOnly));
        // Taking the text out of the member leaves it empty, so a refusal is told once and does
        // not return after a later, cancelled dialog.
        sayWhy(std::exchange(m_refusal, {}));
    }

private:
    bool takesOption() const override { return true; }

    QUndoCommand* askLength(DocumentView* view, const std::shared_ptr<Selection>& pick, double length, bool readOnly)
    {
        SegmentLengthDialog dialog(readOnly, length, view);
        if (!confirmed(dialog) || readOnly)
            return nullptr;
        return SegmentLengthCommand::create(view->document(), pick, dialog.param(), false, &m_refusal);
    }

    QUndoCommand* askGradedLengths(DocumentView* view, const std::shared_ptr<Selection>& pick, bool readOnly)
    {
        const auto document = view->document();
        QList<double> lengths;
        SegmentLengthCommand::Modifier modifier;
        // A read-only segment passes no place for a modifier, so it stays empty and the test after
        // the dialog yields no command.
        const auto data =
            SegmentLengthCommand::prepareForGradingMode(document, pick, lengths, readOnly ? nullptr : &modifier);
        if (!data)
            return nullptr;
        SegmentLengthGradedDialog dialog(document->gradingNest(), lengths, modifier, view);
        // The data belongs to the document taken at the start; if the view holds another one by
        // the time the dialog closes, the command is not made.
        if (!confirmed(dialog) || !modifier || view->document() != document)
            return nullptr;
        // No lengths are passed here: the dialog was given the modifier for making the changes.
        return SegmentLengthCommand::create(data, false, &m_refusal);
    }

    /// Why the last confirmed length changed nothing.
    QString m_refusal;
};

ORVEL_REGISTER_TOOL(ToolSegmentLength, "slength", ":/images/tool_segmentlength.png");

} // namespace
} // namespace OrvelSystem
