// Moves a dart, or a part of it, into another dart or a slash with the same apex.
#include "garmentry/commands/features/DartTransferCommand.h"
#include "tools/features/DartShareDialog.h"
#include "tools/framework/PatternTool.h"
#include "ui_DartTransfer.h"

namespace OrvelSystem {
namespace {

using DartTransferDialog = DartShareDialog<Ui::DartTransfer>;

class ToolDartTransfer : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolDartTransfer)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Dart Transfer"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const std::shared_ptr<Selection> pick = view->pick(event->pos());
        double largest = 0.0;
        // This one call both judges the pick and fills in the amount that the dialog is built
        // from, so it has to come before the dialog; a refused pick opens nothing.
        if (!DartTransferCommand::isValidClick(pick, &largest))
            return;
        // One press is the whole gesture. Nothing is kept between presses, so Cancel simply pushes
        // no command and there is no state to reset.
        if (DartTransferDialog dialog(largest, view); confirmed(dialog))
            push(view, DartTransferCommand::create(view->document(), pick, dialog.isFraction(), dialog.value()));
    }
};

ORVEL_REGISTER_TOOL(ToolDartTransfer, "dtranfert", ":/images/tool_darttransfer.png");

} // namespace
} // namespace OrvelSystem
