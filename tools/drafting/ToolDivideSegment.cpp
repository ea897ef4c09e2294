// Divides the clicked segment into equal parts.
#include "garmentry/commands/drafting/PointCommands.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"
#include "ui_DivideSegment.h"

namespace OrvelSystem {
namespace {

/// 0 when the user cancels.
int askPartCount(QWidget* parent)
{
    FormDialog<Ui::DivideSegment> dialog(parent);
    dialog.editCount->setFocus(Qt::OtherFocusReason);
    // With the whole count selected, typing replaces it.
    dialog.editCount->selectAll();
    return confirmed(dialog) ? dialog.editCount->value() : 0;
}

class ToolDivideSegment : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolDivideSegment)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Divide Segment"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        unsay();
        int parts = 0;
        // The count is asked for from within create(), and the lambda also notes it in parts. If
        // it is not asked for, parts stays 0.
        const bool divided = push(view, DivideSegmentCommand::create(view->document(), view->pick(event->pos()),
                                                                     [&] { return parts = askPartCount(view); }));
        // Cancelling also leaves 0 and so passes without a message. Only a count of 1 with nothing
        // pushed is explained, since one part has no inner point to add.
        if (!divided && parts == 1)
            sayWhy(tr("No points added: a segment in one part needs none"));
    }
};

ORVEL_REGISTER_TOOL(ToolDivideSegment, "divide", ":/images/tool_dividesegment.png");

} // namespace
} // namespace OrvelSystem
