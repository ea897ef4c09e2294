// Zooms by a click, a double click or a dragged rectangle. Alt, or the right button, reverses the direction.
#include "mainstay/OrvelCursor.h"
#include "tools/framework/ToolBase.h"

#include <QElapsedTimer>
#include <QGraphicsRectItem>

#include <optional>

namespace OrvelSystem {
namespace {

constexpr double kClickFactor = 1.25;
// Qt reports the first click of a double click as an ordinary press and release, so a quick one
// zooms by 1.25 and then by 1.5625, about 1.95 in all.
constexpr double kDoubleClickFactor = kClickFactor * kClickFactor;
constexpr qint64 kLongPressMilliseconds = 400;
constexpr int kJitterPixels = 10;

class ToolZoom : public ToolBase
{
    Q_DECLARE_TR_FUNCTIONS(ToolZoom)

public:
    using ToolBase::ToolBase;

    QString toolTip() const override { return tr("Zoom In/Out"); }
    std::vector<Qt::Key> hotkey() const override { return {Qt::Key_Control, Qt::Key_Space}; }
    // Alt may be down already when the tool starts; from then on onKeyChanged() keeps the flag up
    // to date.
    void start() override { m_zoomOut = keyPressed(Qt::Key_Alt); }

    void stop() override
    {
        m_pressPoint.reset();
        m_rectangle.reset();
        ToolBase::stop();
    }

    void activeCursor(QCursor& cursor) const override
    {
        cursor = m_zoomOut ? OrvelCursor::zoomminus() : OrvelCursor::zoomplus();
    }

    bool onKeyChanged(bool pressed, unsigned key) override { return trackKey(Qt::Key_Alt, m_zoomOut, pressed, key); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        // Kept in scene coordinates, so that the corner stays on the same spot of the drawing if
        // the view scrolls meanwhile.
        m_pressPoint = view->mapToScene(event->pos());
        m_sincePress.start();
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!m_pressPoint)
            return;
        // The rectangle is created by the first move, and its existence is what tells a drag from
        // a click at the release.
        if (!m_rectangle)
            m_rectangle.create(view->scene()).setPen(cosmeticPen(Qt::black, Qt::DashLine));
        // A drag up or to the left would give a negative width or height without normalizing.
        m_rectangle->setRect(QRectF(*m_pressPoint, view->mapToScene(event->pos())).normalized());
        event->accept();
    }

    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!m_pressPoint)
            return;
        // A press without a move zooms only if released within 400 ms; a longer one does nothing.
        if (m_rectangle)
            zoomToRectangle(view);
        else if (m_sincePress.elapsed() < kLongPressMilliseconds)
            zoomAt(view, event, kClickFactor);
        // Forgets the press, so that moves with no button down draw no rectangle.
        stop();
        event->accept();
    }

    void mouseDoubleClickEvent(DocumentView* view, QMouseEvent* event) override
    {
        zoomAt(view, event, kDoubleClickFactor);
    }

private:
    void zoomToRectangle(DocumentView* view) const
    {
        // Measured in pixels on the screen, so the threshold is the same at every scale. Both
        // sides must exceed it: 200 by 10 leaves the view as it is.
        const QSize pixels = view->mapFromScene(m_rectangle->rect()).boundingRect().size();
        if (pixels.width() > kJitterPixels && pixels.height() > kJitterPixels)
            view->zoomTo(Rectangle(m_rectangle->rect()));
    }

    void zoomAt(DocumentView* view, const QMouseEvent* event, double factor) const
    {
        if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
            return;
        // Alt and the right button cancel each other out. Either alone turns 1.25 into 0.8; both
        // together, or neither, enlarge.
        if (m_zoomOut != (event->button() == Qt::RightButton))
            factor = 1 / factor;
        view->scale(factor, factor, event->pos());
    }

    QElapsedTimer m_sincePress;
    bool m_zoomOut = false;
    std::optional<QPointF> m_pressPoint;
    Preview<QGraphicsRectItem> m_rectangle;
};

ORVEL_REGISTER_TOOL(ToolZoom, "zoom", ":/images/tool_zoom.png");

} // namespace
} // namespace OrvelSystem
