#include "tools/framework/PatternTool.h"

#include "garmentry/model/Document.h"
#include "mainstay/OrvelCursor.h"

#include <QUndoStack>

namespace OrvelSystem {

void PatternTool::stop()
{
    unsay();
    if (m_scene) {
        for (QGraphicsView* view : m_scene->views()) {
            if (auto* documentView = qobject_cast<DocumentView*>(view))
                documentView->hideInstantInfo();
        }
    }
    m_scene.clear();
    m_option = false;
    ToolBase::stop();
}

void PatternTool::mouseMoveEvent(DocumentView* view, QMouseEvent* event)
{
    snappedPoint(view, event->pos());
}

void PatternTool::activeCursor(QCursor& cursor) const
{
    cursor = m_option ? OrvelCursor::option() : underWay() ? OrvelCursor::cross() : OrvelCursor::ufo();
}

bool PatternTool::onKeyChanged(bool pressed, unsigned key)
{
    return takesOption() && trackKey(Qt::Key_Alt, m_option, pressed, key);
}

void PatternTool::workIn(DocumentView* view)
{
    if (!worksIn(view)) {
        // The press itself belongs to the new operation, and so does the Alt that came with it.
        const bool option = m_option;
        if (m_scene || underWay())
            stop();
        m_option = option;
    }
    m_scene = view->scene();
}

bool PatternTool::push(const DocumentScene* scene, QUndoCommand* command)
{
    if (command)
        scene->document()->undoStack()->push(command);
    return command != nullptr;
}

void PatternTool::showOffset(Point2D offset)
{
    showLength(InfoField::DeltaX, withoutNoise(offset.x));
    showLength(InfoField::DeltaY, withoutNoise(offset.y));
    showLength(InfoField::Length, withoutNoise(offset.module()));
}

void PatternTool::say(InfoLevel level, const QString& line, bool briefly)
{
    if (!m_saidAt.contains(level))
        m_saidAt.append(level);
    if (briefly)
        GetInlineHelp(level).briefly() << line;
    else
        GetInlineHelp(level) << line;
}

void PatternTool::sayWhy(const QString& refusal)
{
    if (!refusal.isEmpty())
        say(InfoLevel::Notice, refusal);
}

void PatternTool::unsay()
{
    // The hint line ignores an empty line of another level than its own, so each clears only itself.
    for (const InfoLevel level : std::exchange(m_saidAt, {}))
        GetInlineHelp(level) << QString();
}

} // namespace OrvelSystem
