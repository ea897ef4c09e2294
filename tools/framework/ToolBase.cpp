#include "tools/framework/ToolBase.h"

#include "mainstay/ItemHighlighter.h"
#include "mainstay/KeyboardMonitor.h"
#include "tools/framework/Rounding.h"

#include <QDialog>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace OrvelSystem {
namespace {

template <typename Points>
int execNumbered(DocumentView* view, const Points& points, bool centred, QDialog& dialog)
{
    ItemHighlighter highlighter;
    highlighter.numberPoints(view, points, centred);
    return dialog.exec();
}

int overshoot(int position, int extent)
{
    return position - std::clamp(position, 0, extent);
}

QString snapLabel(const DocumentView& view, unsigned kind)
{
    const auto& labels = view.snapInfoTexts();
    const auto bit = static_cast<std::size_t>(Utility::lowestBitSet(kind));
    return bit < labels.size() ? labels[bit] : QString();
}

} // namespace

ToolBase::PointPivotItem::PointPivotItem() : QGraphicsRectItem(-2, -2, 4, 4)
{
    setFlag(ItemIgnoresTransformations);
    setPen(cosmeticPen(Qt::darkRed));
    setZValue(DocumentScene::kTopMostZValue);
}

void ToolBase::PointPivotItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(pen());
    painter->setBrush(pen().color());
    painter->drawRect(rect());
}

ToolBase::~ToolBase()
{
    m_pivot.release();
}

void ToolBase::createPivot(DocumentScene* scene, const Point2D& point)
{
    if (!m_pivot || m_pivot->scene() != scene)
        m_pivot.create(scene);
    m_pivot->setPos(point.toQPointF());
}

bool ToolBase::ensureVisible(DocumentView* view, const QMouseEvent* event, QPoint* shift)
{
    if (view->rect().contains(event->pos()))
        return false;
    const QPoint pixels(overshoot(event->pos().x(), view->width()), overshoot(event->pos().y(), view->height()));
    scrollBy(view, pixels);
    if (shift)
        *shift = pixels;
    return true;
}

int ToolBase::numberAndExec(DocumentView* view, const QList<Point2D>& points, bool centred, QDialog& dialog)
{
    return execNumbered(view, points, centred, dialog);
}

int ToolBase::numberAndExec(DocumentView* view, const QList<std::pair<Point2D, int>>& points, bool centred,
                            QDialog& dialog)
{
    return execNumbered(view, points, centred, dialog);
}

bool ToolBase::keyPressed(unsigned key)
{
    return KeyboardMonitor::instance()->isKeyPressed(key);
}

SnapResult ToolBase::snappedPoint(DocumentView* view, const QPoint& position, const Point2D& reference, unsigned flags)
{
    const auto pick = view->pick(position);
    if (!pick)
        return {};
    SnapResult result = pick->snap(flags, reference);
    if (result.kind != 0) {
        view->showInstantInfo(result.point, snapLabel(*view, result.kind), true);
        return result;
    }
    view->hideInstantInfo();
    if (flags & Snap::kGrid)
        result.point = roundedToGrid(result.point);
    return result;
}

SnapResult ToolBase::snappedPoint(DocumentView* view, const QPoint& position, unsigned flags)
{
    return snappedPoint(view, position, Point2D::origin(), flags & ~Snap::kPerpendicular);
}

bool ToolBase::acceptLeftPress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    event->accept();
    return true;
}

bool ToolBase::trackKey(Qt::Key tracked, bool& held, bool pressed, unsigned key)
{
    if (key != static_cast<unsigned>(tracked))
        return false;
    held = pressed;
    return true;
}

void ToolBase::scrollBy(DocumentView* view, QPoint pixels)
{
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + pixels.x());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + pixels.y());
}

} // namespace OrvelSystem
