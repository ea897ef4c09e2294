// Develops darts, and lends the model the viewers of both kinds.
#include "garmentry/commands/features/DevelopContourDartCommand.h"
#include "garmentry/commands/features/DevelopInternalDartCommand.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "tools/features/ClickSequenceTool.h"
#include "tools/features/ContourDartDialog.h"
#include "tools/features/InternalDartDialog.h"

namespace OrvelSystem {
namespace {

// Turns left presses into darts in one of three ways. With the option on, a single press is enough
// for a contour dart. Otherwise a press first tries for an internal dart, and if the pick offers
// none, it counts as a click in the sequence for a contour dart. Once that sequence has begun,
// internal darts are no longer tried, so a later click cannot be taken for one.
class ToolDart : public ClickSequenceTool<DevelopContourDartCommand::DartData>
{
    Q_DECLARE_TR_FUNCTIONS(ToolDart)

public:
    using ClickSequenceTool::ClickSequenceTool;

    QString toolTip() const override { return tr("Dart"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        const std::shared_ptr<Selection> pick = view->pick(event->pos());
        if (option())
            developV(view, pick);
        else if (underWay() || !developInternalDart(view, pick))
            continueContourDart(view, pick);
    }

protected:
    // The option cannot be switched in the middle of a sequence, whose clicks would then be
    // handled in another way.
    bool takesOption() const override { return !underWay(); }

private:
    void developV(DocumentView* view, const std::shared_ptr<Selection>& pick)
    {
        double width = 0.0;
        double length = 0.0;
        QString refusal;
        // The check also measures the width and length with which the dialog opens.
        if (DevelopContourDartCommand::isValidForExpressMode(pick, &width, &length))
            refusal = developContourDart(view, pick, width, length);
        stop();
        sayWhy(refusal);
    }

    /// False where the pick offers none.
    bool developInternalDart(DocumentView* view, const std::shared_ptr<Selection>& pick)
    {
        double lengthA = 0.0;
        double lengthB = 0.0;
        // Returning false before anything is shown or stopped leaves the pick free for the contour
        // dart.
        if (!DevelopInternalDartCommand::isValidClick(pick, &lengthA, &lengthB))
            return false;
        QString refusal;
        if (InternalDartDialog dialog(lengthA, lengthB, view); confirmed(dialog))
            push(view, DevelopInternalDartCommand::create(view->document(), pick, dialog.dartInfo(), &refusal));
        // Reached after a cancelled dialog as well: the press has been used, so it must not go on
        // to start a contour dart.
        stop();
        sayWhy(refusal);
        return true;
    }

    void continueContourDart(DocumentView* view, const std::shared_ptr<Selection>& pick)
    {
        double width = 0.0;
        double length = 0.0;
        QString refusal;
        // Each click is tested against those already taken. The same test fills in the width and
        // length for the dialog and the reason for a refusal.
        const auto clicks = gather(DevelopContourDartCommand::kComplete, [&](auto& data) {
            return DevelopContourDartCommand::validateClick(pick, data, width, length, &refusal);
        });
        if (!clicks) {
            // The ends of the legs stay taken, for another try at the apex.
            sayWhy(refusal);
            return;
        }
        // From here on the sequence ends whether the dart was made, refused or cancelled, unlike
        // after a refused click.
        refusal = developContourDart(view, clicks, width, length);
        stop();
        sayWhy(refusal);
    }

    /// Why the confirmed dart was not made; empty where it was, or where the dialog was cancelled.
    static QString developContourDart(DocumentView* view, const auto& place, double width, double length)
    {
        QString refusal;
        // The place is either a single pick or the gathered clicks, which is why its type is left
        // open. A cancelled dialog creates no command and leaves the reason empty.
        if (ContourDartDialog dialog(width, length, view); confirmed(dialog))
            push(view, DevelopContourDartCommand::create(view->document(), place, dialog.dartInfo(), &refusal));
        return refusal;
    }
};

// The record is written only after the dialog is confirmed; on false it is as the caller passed
// it.
bool showContourDartInfo(ContourDartInfoEx& info, QWidget* parent)
{
    ContourDartDialog dialog(info, info.readOnly, parent);
    if (!confirmed(dialog))
        return false;
    // Assigns only the base part, so readOnly and the other fields of the extended record are not
    // overwritten.
    static_cast<ContourDartInfo&>(info) = dialog.dartInfo();
    info.toBeClosed = dialog.toBeClosed();
    return true;
}

bool showInternalDartInfo(InternalDartInfoEx& info, QWidget* parent)
{
    InternalDartDialog dialog(info, info.readOnly, parent);
    if (!confirmed(dialog))
        return false;
    static_cast<InternalDartInfo&>(info) = dialog.dartInfo();
    return true;
}

// Each viewer is registered under the record type that its function takes, so the two must be
// changed together.
ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<ContourDartInfoEx>(showContourDartInfo));
ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<InternalDartInfoEx>(showInternalDartInfo));
ORVEL_REGISTER_TOOL(ToolDart, "dart", ":/images/tool_dart.png");

} // namespace
} // namespace OrvelSystem
