// The hand: drags the table under the view, and zooms with the wheel. It has no button; Space borrows it.
#include "tools/framework/ToolBase.h"

#include <QWheelEvent>

#include <cmath>

namespace OrvelSystem {
namespace {

// One notch forward scales by 1 / 0.8911, about 1.122, and one notch back by 0.8911, so a notch
// each way restores the scale.
constexpr double kZoomOutPerNotch = 0.8911;

class ToolViewTranslation : public ToolBase
{
public:
    using ToolBase::ToolBase;

    std::vector<Qt::Key> hotkey() const override { return {Qt::Key_Space}; }
    // A part of a notch left from earlier use must not count towards the next one.
    void start() override { m_wheelRemainder = 0; }
    bool running() const override { return m_dragging; }

    void activeCursor(QCursor& cursor) const override
    {
        cursor.setShape(m_dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    }

    void mousePressEvent(DocumentView* /*view*/, QMouseEvent* event) override
    {
        m_lastPosition = event->pos();
        m_dragging = true;
        event->accept();
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!m_dragging)
            return;
        // Old position minus new: a pointer that moves 10 pixels right gives -10, so the table
        // follows the hand.
        scrollBy(view, m_lastPosition - event->pos());
        m_lastPosition = event->pos();
        event->accept();
    }

    void mouseReleaseEvent(DocumentView* /*view*/, QMouseEvent* event) override
    {
        // A release that ends no drag is left unaccepted.
        if (std::exchange(m_dragging, false))
            event->accept();
    }

    bool wheelEvent(DocumentView* view, QWheelEvent* event) override
    {
        // With Alt held, some platforms report the wheel as a horizontal one.
        const QPoint delta = event->angleDelta();
        // Fine wheels report parts of a notch, which add up here until a whole one is due. With
        // 120 to a notch, three deltas of 50 make 150: one notch, and 30 stay. Division and
        // remainder both round towards zero, so -150 gives -1 and -30.
        m_wheelRemainder += delta.y() != 0 ? delta.y() : delta.x();
        const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
        m_wheelRemainder %= QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0) {
            const double factor = std::pow(kZoomOutPerNotch, -notches);
            view->scale(factor, factor, event->position().toPoint());
        }
        return true;
    }

private:
    bool m_dragging = false;
    QPoint m_lastPosition;
    int m_wheelRemainder = 0;
};

ORVEL_REGISTER_TOOL(ToolViewTranslation, "handgrip", QString());

} // namespace
} // namespace OrvelSystem
