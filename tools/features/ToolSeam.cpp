/*
 * Adds a seam allowance to the picked place and lets existing sewing be edited through
 * ShapeInfoViewer. Both paths run their dialog through confirmedWithEnds(), which numbers the ends
 * in the view while the dialog is open. The results are used only after OK.
 */
#include "garmentry/commands/features/AddSeamAllowanceCommand.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "tools/features/SeamAllowanceDialogs.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

// Divided by the view's scale to keep the gap the same on screen at any zoom: at scale 2, a unit
// direction moves the label 12 / 2 = 6 scene units.
constexpr double kLabelPixels = 12.0;

/// Runs the dialog with the sides numbered, where there is a view to number them in.
bool confirmedWithEnds(QDialog& dialog, DocumentView* view, const NumberedEnds& ends)
{
    if (!view)
        return dialog.exec() == QDialog::Accepted;
    QList<std::pair<Point2D, int>> labels;
    for (const auto& [number, point, direction] : ends)
        labels.append({point + direction * (kLabelPixels / view->getScale().x), number});
    return ToolBase::numberAndExec(view, labels, true, dialog) == QDialog::Accepted;
}

bool showSewingInfo(SewingInfo& info, QWidget* parent)
{
    SewingInfoDialog dialog(info, parent);
    // The cast gives null when the parent is missing or is not a DocumentView; the dialog then
    // runs without numbers instead of failing.
    if (!confirmedWithEnds(dialog, qobject_cast<DocumentView*>(parent), info.points))
        return false;
    dialog.getInfo(info);
    return true;
}

} // namespace

class ToolSeam : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolSeam)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Seam Allowance"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const auto pick = view->pick(event->pos());
        NumberedEnds ends;
        if (!AddSeamAllowanceCommand::isValidClick(view->document(), pick, ends))
            return;
        // Starts from a default SeamAllowanceInfo; the pick decides the numbered ends, not the
        // values shown.
        SeamAllowanceDialog dialog(SeamAllowanceInfo(), view);
        if (confirmedWithEnds(dialog, view, ends))
            push(view, AddSeamAllowanceCommand::create(view->document(), pick, dialog.info()));
    }
};

ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<SewingInfo>(showSewingInfo));
ORVEL_REGISTER_TOOL(ToolSeam, "seam", ":/images/tool_seam.png");

} // namespace OrvelSystem
