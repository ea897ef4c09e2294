/*
 * Develops shirring at the picked place, and edits existing shirring through ShapeInfoViewer. A
 * press goes to one of two helpers: one asks for the parameters of each side in the dialog that
 * the viewer also uses, the other asks for measures to add to the actual ones. Each returns a
 * command or null, and the tool pushes that result. Shirring may concern one side only, and the
 * second side is then left out of the command.
 */
#include "garmentry/commands/features/DevelopShirringCommand.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "tools/features/ShirringDialogs.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"

#include <tuple>

namespace OrvelSystem {
namespace {

bool showShirringInfo(ShirringInfo& info, QWidget* parent)
{
    // Both branches build a temporary of the same type, so the dialog is constructed in place; a
    // dialog cannot be copied, so neither branch may become a named object.
    ShirringDialog dialog = info.oneSide ? ShirringDialog(info.sideA, info.readOnly, parent)
                                         : ShirringDialog(info.sideA, info.sideB, info.readOnly, parent);
    if (!confirmed(dialog))
        return false;
    std::tie(info.sideA, info.sideB) = dialog.parameters();
    return true;
}

// Null stands for a refused pick as well as for Cancel. The refusal is passed only to create(), so
// in those two cases this function leaves it as it was.
QUndoCommand* askForLengths(DocumentView* view, const std::shared_ptr<Selection>& pick, QString* refusal)
{
    ShirringInfo info;
    const auto click = DevelopShirringCommand::validateClick(pick, &info.sideA, &info.sideB);
    info.oneSide = click.oneSide;
    if (!click.isValid || !showShirringInfo(info, view))
        return nullptr;
    // A null second side tells create() that there is one side only; info.sideB must not be passed
    // then, since the dialog's result has been assigned to it all the same.
    return DevelopShirringCommand::create(view->document(), pick, &info.sideA, click.oneSide ? nullptr : &info.sideB,
                                          refusal);
}

QUndoCommand* askForAddedMeasures(DocumentView* view, const std::shared_ptr<Selection>& pick, QString* refusal)
{
    double actualA = 0.0;
    double actualB = 0.0;
    const auto click = DevelopShirringCommand::validateClick(pick, &actualA, &actualB);
    if (!click.isValid)
        return nullptr;
    // The actual measures only open the dialog; the command receives the added values read from
    // it.
    ShirringDigitizedDialog dialog =
        click.oneSide ? ShirringDigitizedDialog(actualA, view) : ShirringDigitizedDialog(actualA, actualB, view);
    if (!confirmed(dialog))
        return nullptr;
    const auto [addedA, addedB] = dialog.addedValues();
    return DevelopShirringCommand::create(view->document(), pick, &addedA, click.oneSide ? nullptr : &addedB, refusal);
}

} // namespace

class ToolShirring : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolShirring)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Shirring"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        // This tool does not call stop() after a press, so an earlier hint is taken back here.
        unsay();
        const auto pick = view->pick(event->pos());
        QString refusal;
        push(view, option() ? askForAddedMeasures(view, pick, &refusal) : askForLengths(view, pick, &refusal));
        sayWhy(refusal);
    }

protected:
    bool takesOption() const override { return true; }
};

ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<ShirringInfo>(showShirringInfo));
ORVEL_REGISTER_TOOL(ToolShirring, "shirring", ":/images/tool_shirring.png");

} // namespace OrvelSystem
