// Swings a dart, or a part of it, to another place of the outline.
#include "garmentry/commands/features/DartPivotCommand.h"
#include "tools/features/ClickSequenceTool.h"
#include "tools/features/DartShareDialog.h"
#include "ui_DartPivot.h"

namespace OrvelSystem {
namespace {

using DartPivotDialog = DartShareDialog<Ui::DartPivot>;

class ToolDartPivot : public ClickSequenceTool<DartPivotCommand::PivotData>
{
    Q_DECLARE_TR_FUNCTIONS(ToolDartPivot)

public:
    using ClickSequenceTool::ClickSequenceTool;

    QString toolTip() const override { return tr("Dart Pivot"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        // A press that does not complete the sequence returns here without stop(), so the clicks
        // gathered so far are not dropped by this method.
        const auto clicks = gather(DartPivotCommand::kComplete, [&](auto& data) {
            return DartPivotCommand::validateClick(view->pick(event->pos()), data);
        });
        if (!clicks)
            return;
        // The dialog is declared inside the if, so it is still alive while push() reads its
        // fields, and is gone before stop() runs.
        if (DartPivotDialog dialog(DartPivotCommand::getDartWidth(*clicks), view); confirmed(dialog)) {
            push(view, DartPivotCommand::create(view->document(), clicks, dialog.isFraction(), dialog.value(),
                                                dialog.checkKeepGrading->isChecked()));
        }
        // Reached after OK and after Cancel alike: a cancelled dialog also ends the sequence, and
        // the next dart starts from its first click.
        stop();
    }
};

ORVEL_REGISTER_TOOL(ToolDartPivot, "dpivot", ":/images/tool_dartpivot.png");

} // namespace
} // namespace OrvelSystem
