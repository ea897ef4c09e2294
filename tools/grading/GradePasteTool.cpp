/*
 * Runs the two-click gesture: without a source a press tries to take one, and with a source it
 * pastes. A paste that is pushed ends the gesture unless Shift asks for more.
 */
#include "tools/grading/GradePasteTool.h"

#include "mainstay/OrvelCursor.h"

namespace OrvelSystem {

void GradePasteTool::mousePressEvent(DocumentView* view, QMouseEvent* event)
{
    if (!acceptLeftPress(event))
        return;
    const auto pick = view->pick(event->pos());
    if (underWay()) {
        QString refusal;
        // A refused paste keeps the source, so the user can click another target at once.
        if (push(view, paste(view->document(), pick, &refusal)) && !m_multiple)
            stop();
        sayWhy(refusal);
    } else {
        workIn(view);
        if (takeSource(view, pick)) {
            createPivot(scene(), snappedPoint(view, event->pos()).point);
            m_multiple = hasShift(event);
        }
    }
}

void GradePasteTool::activeCursor(QCursor& cursor) const
{
    if (underWay() && m_multiple)
        cursor = OrvelCursor::crossplus();
    else
        PatternTool::activeCursor(cursor);
}

bool GradePasteTool::onKeyChanged(bool pressed, unsigned key)
{
    return underWay() && trackKey(Qt::Key_Shift, m_multiple, pressed, key);
}

} // namespace OrvelSystem
