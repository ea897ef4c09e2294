// Brings a second point level with a first one, or plumb with it. With Shift the first serves for several.
#include "garmentry/commands/editing/AlignmentCommand.h"
#include "mainstay/OrvelCursor.h"
#include "mainstay/Output.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

// Two presses do the work, and the pivot tells them apart: without one a press sets the first
// point, with one it aligns a second. The axis given at registration is the only difference
// between the two tools below.
class ToolAlignPoints : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolAlignPoints)

public:
    ToolAlignPoints(const Line2D& axis, const QString& iconPath) : PatternTool(iconPath), m_axis(axis) {}

    QString toolTip() const override
    {
        return m_axis.equals(Line2D::xAxis()) ? tr("Align Two Points in X") : tr("Align Two Points in Y");
    }

    void stop() override
    {
        // A Shift still held when the tool stops must not count in its next use.
        m_shiftDown = false;
        PatternTool::stop();
    }

    void activeCursor(QCursor& cursor) const override
    {
        cursor = !hasPivot() ? OrvelCursor::ufo() : m_shiftDown ? OrvelCursor::crossplus() : OrvelCursor::cross();
    }

    bool onKeyChanged(bool pressed, unsigned key) override
    {
        return scene() && trackKey(Qt::Key_Shift, m_shiftDown, pressed, key);
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        // Key changes are tracked only while there is a scene, so the press brings its own Shift
        // state.
        m_shiftDown = hasShift(event);
        if (scene()->currentSelection()->pieces().isEmpty())
            say(InfoLevel::Notice, tr("No piece selected"));
        else if (hasPivot())
            alignWithFirst(view, event->pos());
        else if (const SnapResult first = snappedPoint(view, event->pos(), ~Snap::kConstructed); first.kind != 0)
            createPivot(scene(), first.point);
    }

    void mouseReleaseEvent(DocumentView* /*view*/, QMouseEvent* event) override { acceptLeftRelease(event); }

private:
    void alignWithFirst(DocumentView* view, const QPoint& position)
    {
        // A press away from the pattern aligns nothing and leaves the pivot for another try.
        if (snappedPoint(view, position, Snap::kPattern).kind == 0)
            return;
        // The axis is moved to the pivot: with the X axis and a pivot at (30, 50), the line to
        // align with runs level through y = 50.
        push(view, AlignmentCommand::create(false, view->document(), view->pick(position),
                                            m_axis.translated(pivotPos()), pivotPos()));
        // Without the pivot the next press sets a new first point.
        if (!m_shiftDown)
            deletePivot();
    }

    Line2D m_axis;
    bool m_shiftDown = false;
};

ORVEL_REGISTER_TOOL(ToolAlignPoints, "alignx", ":/images/tool_alignpointsx.png", Line2D::xAxis());
ORVEL_REGISTER_TOOL(ToolAlignPoints, "aligny", ":/images/tool_alignpointsy.png", Line2D::yAxis());

} // namespace
} // namespace OrvelSystem
