// Develops pleats, and lends the model their viewer.
#include "garmentry/commands/features/DevelopPleatCommand.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "tools/features/ClickSequenceTool.h"
#include "tools/features/PleatDialog.h"

namespace OrvelSystem {
namespace {

class ToolPleat : public ClickSequenceTool<DevelopPleatCommand::PleatData>
{
    Q_DECLARE_TR_FUNCTIONS(ToolPleat)

public:
    using ClickSequenceTool::ClickSequenceTool;

    QString toolTip() const override { return tr("Pleat"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        const std::shared_ptr<Selection> pick = view->pick(event->pos());
        // Captures the pick by reference, which holds because gather() is called within this same
        // press.
        const auto validateClick = [&](auto& data) { return DevelopPleatCommand::validateClick(pick, data); };
        // With the option, a single pick yields both widths and fills the dialog; otherwise the
        // clicks are gathered over several presses and the dialog opens without widths.
        if (option()) {
            double widthA = 0.0;
            double widthB = 0.0;
            if (DevelopPleatCommand::isValidForExpressMode(pick, &widthA, &widthB))
                develop(view, pick, PleatDialog(widthA, widthB, view));
        } else if (const auto clicks = gather(DevelopPleatCommand::kComplete, validateClick)) {
            develop(view, clicks, PleatDialog(view));
        }
    }

protected:
    // Refused once a sequence has begun, so that a press with the option cannot switch to the
    // express mode halfway through the clicks.
    bool takesOption() const override { return !underWay(); }

private:
    // The place is either the express pick or the gathered clicks; its type decides which create()
    // is called. The dialog is a temporary of the caller and lives until this call returns.
    void develop(DocumentView* view, const auto& place, PleatDialog&& dialog)
    {
        QString refusal;
        if (confirmed(dialog))
            push(view, DevelopPleatCommand::create(view->document(), place, dialog.pleatInfo(), &refusal));
        // The stop comes before the refusal is shown, because stopping takes back what was said
        // during the gesture.
        stop();
        sayWhy(refusal);
    }
};

bool showPleatInfo(PleatInfoEx& info, QWidget* parent)
{
    PleatDialog dialog(info, info.readOnly, parent);
    if (!confirmed(dialog))
        return false;
    // Assigns the PleatInfo part alone, so whatever PleatInfoEx adds keeps its value unless it is
    // set by hand.
    static_cast<PleatInfo&>(info) = dialog.pleatInfo();
    info.toBeClosed = dialog.toBeClosed();
    return true;
}

ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<PleatInfoEx>(showPleatInfo));
ORVEL_REGISTER_TOOL(ToolPleat, "pleat", ":/images/tool_pleat.png");

} // namespace
} // namespace OrvelSystem
