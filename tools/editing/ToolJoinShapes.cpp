// Joins two pieces: a click on an edge of the one that stays, then on an edge of the one that is laid against it.
#include "garmentry/commands/editing/JoinShapesCommand.h"
#include "mainstay/OrvelCursor.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

// The fixed shape separates the two clicks: while it is null a click looks for the piece that
// stays, afterwards for the one to be moved. The tool stops once a join has been pushed.
class ToolJoinShapes : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolJoinShapes)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Join Shapes"); }

    void stop() override
    {
        m_fixedShape.reset();
        m_shiftKey = false;
        PatternTool::stop();
    }

    void activeCursor(QCursor& cursor) const override
    {
        cursor = m_fixedShape ? OrvelCursor::cross() : m_shiftKey ? OrvelCursor::ufoplus() : OrvelCursor::ufo();
    }

    bool onKeyChanged(bool pressed, unsigned key) override
    {
        // Shift matters only to the first click, where it is passed to getFixedShape(), so it is
        // no longer followed once that shape is set.
        return !m_fixedShape && trackKey(Qt::Key_Shift, m_shiftKey, pressed, key);
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        // The snap tells whether the click is on the pattern and where the pivot goes; the pick
        // itself is made under the mouse.
        const SnapResult snap = snappedPoint(view, event->pos(), Snap::kPattern);
        if (snap.kind != Snap::kPattern)
            return;

        const auto pick = view->pick(event->pos());
        if (!m_fixedShape) {
            m_fixedShape = JoinShapesCommand::getFixedShape(pick, hasShift(event));
            if (m_fixedShape)
                createPivot(scene(), snap.point);
        } else if (const auto moving = JoinShapesCommand::getMovingShape(pick, m_fixedShape)) {
            // Reached only with a moving shape; a click that gives none keeps the fixed one, and
            // the user can click again.
            push(view, JoinShapesCommand::create(view->document(), moving));
            stop();
        }
    }

private:
    bool m_shiftKey = false;
    std::shared_ptr<JoinShapesCommand::ShapeInfo> m_fixedShape;
};

ORVEL_REGISTER_TOOL(ToolJoinShapes, "join", ":/images/tool_joinshapes.png");

} // namespace
} // namespace OrvelSystem
