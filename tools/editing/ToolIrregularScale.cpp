// Moves the points between two clicked ones, each by an offset from a table.
#include "garmentry/commands/editing/IrregularScaleCommand.h"
#include "tools/editing/IrregularScaleDialog.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

// The first valid press is remembered as a pick, and the second one closes the stretch between
// them. The remembered pick is also what marks the tool as under way.
class ToolIrregularScale : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolIrregularScale)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Irregular Scale"); }

    void stop() override
    {
        m_firstPick.reset();
        PatternTool::stop();
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        const auto pick = view->pick(event->pos());
        // An invalid click is ignored, and a first pick already made stays.
        if (!IrregularScaleCommand::isValidClick(pick))
            return;
        if (m_firstPick) {
            scaleUpTo(view, pick);
            // The first pick is dropped whether the dialog was accepted, cancelled or never shown,
            // so the next press begins a new stretch.
            stop();
        } else {
            m_firstPick = pick;
        }
    }

private:
    bool underWay() const override { return bool(m_firstPick); }

    void scaleUpTo(DocumentView* view, const std::shared_ptr<Selection>& pick) const
    {
        const QList<Point2D> points = IrregularScaleCommand::getSelectedPoints(m_firstPick, pick);
        // With no points to move there is nothing to ask, and no dialog appears.
        if (points.isEmpty())
            return;
        // The dialog is made for the number of points found, and the command receives the same two
        // picks along with its offsets.
        IrregularScaleDialog dialog(static_cast<int>(points.size()), view);
        if (numberAndExec(view, points, false, dialog) == QDialog::Accepted)
            push(view, IrregularScaleCommand::create(view->document(), m_firstPick, pick, dialog.offsets(),
                                                     dialog.permanent()));
    }

    std::shared_ptr<Selection> m_firstPick;
};

ORVEL_REGISTER_TOOL(ToolIrregularScale, "iscale", ":/images/tool_irregscale.png");

} // namespace
} // namespace OrvelSystem
