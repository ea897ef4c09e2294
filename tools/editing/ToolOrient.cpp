// Turns the selected pieces until the direction from one clicked place to another lies along an axis.
#include "garmentry/commands/editing/OrientationCommand.h"
#include "mainstay/Output.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

// The first press sets the pivot and the second gives the direction, after which the pivot goes
// and the tool is ready for another pair. The axis comes from the registration.
class ToolOrient : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolOrient)

public:
    ToolOrient(const Line2D& axis, const QString& iconPath) : PatternTool(iconPath), m_axis(axis) {}

    QString toolTip() const override { return m_axis.equals(Line2D::xAxis()) ? tr("Orient in X") : tr("Orient in Y"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        // The selection is read at each press, so the pieces turned are those selected at the
        // second one.
        const auto pieces = scene()->currentSelection()->pieces();
        if (pieces.isEmpty()) {
            say(InfoLevel::Notice, tr("No piece selected"));
            return;
        }

        const SnapResult snap = snappedPoint(view, event->pos(), ~Snap::kConstructed);
        if (snap.kind == 0)
            return;
        if (hasPivot()) {
            // The direction runs from the pivot to the new place: from (0, 0) to (10, 10) it is 45
            // degrees off the X axis, and that angle is to be turned away.
            push(view, OrientationCommand::create(view->document(), pieces, m_axis, pivotPos(), snap.point));
            deletePivot();
        } else {
            createPivot(scene(), snap.point);
        }
    }

    void mouseReleaseEvent(DocumentView* /*view*/, QMouseEvent* event) override { acceptLeftRelease(event); }

private:
    Line2D m_axis;
};

ORVEL_REGISTER_TOOL(ToolOrient, "orientx", ":/images/tool_orientx.png", Line2D::xAxis());
ORVEL_REGISTER_TOOL(ToolOrient, "orienty", ":/images/tool_orienty.png", Line2D::yAxis());

} // namespace
} // namespace OrvelSystem
