#include "mainstay/DocumentView.h"

#include "mainstay/KeyboardMonitor.h"
#include "mainstay/OrvelLocale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace OrvelSystem {
namespace {

// The table is far larger than any pattern, so that the user can pan freely; at the closest zoom
// its width in pixels must still fit the scroll bars' int.
constexpr double kTableReach = 2e5;
constexpr double kMinScale = 0.01;
constexpr double kMaxScale = 4000;
constexpr double kInitialScale = 8;

constexpr double kAngleStep = 45;
constexpr double kFitMargin = 0.04;
constexpr double kMinGridSpacing = 6;
constexpr QColor kGridColor(228, 232, 238);
constexpr QColor kInstantInfoColor(0, 130, 70);

} // namespace

DocumentView::DocumentView(std::shared_ptr<DocumentScene> scene, QWidget* parent) : QGraphicsView(parent)
{
    // Without frame and scroll bars, positions in the view and in its viewport are the same.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHint(QPainter::Antialiasing);
    setViewportUpdateMode(FullViewportUpdate);
    setResizeAnchor(AnchorViewCenter);
    viewport()->setMouseTracking(true);

    setScene(std::move(scene));
    setSceneRect(-kTableReach, -kTableReach, 2 * kTableReach, 2 * kTableReach);
    setPixelsPerCentimeter(kInitialScale, kInitialScale);
    centerOn(0, 0);

    connect(&m_tools, &ToolSwitch::cursorChanged, this, &DocumentView::updateCursor);
    connect(&m_tools, &ToolSwitch::stopped, this, &DocumentView::hideInstantInfo);
}

DocumentView::~DocumentView()
{
    m_tools.stop();
    QGraphicsView::setScene(nullptr);
}

void DocumentView::setScene(std::shared_ptr<DocumentScene> scene)
{
    m_tools.stop();
    QGraphicsView::setScene(scene.get());
    m_scene = std::move(scene);
}

std::shared_ptr<Document> DocumentView::document() const
{
    return m_scene->document();
}

const ViewFilter& DocumentView::filter() const
{
    return m_scene->filter();
}

std::shared_ptr<Selection> DocumentView::pick(const QPoint& position) const
{
    return m_scene->pick(scenePoint(position), pickTolerance());
}

double DocumentView::pickTolerance() const
{
    return snapZoneSize() / getScale().x;
}

void DocumentView::updateCursor(const AbstractTool& tool)
{
    QCursor cursor(Qt::ArrowCursor);
    tool.activeCursor(cursor);
    viewport()->setCursor(cursor);
}

Point2D DocumentView::getScale() const
{
    return {transform().m11(), -transform().m22()};
}

void DocumentView::scale(double sx, double sy, const QPoint& centre)
{
    const QPointF place = mapToScene(centre);
    setPixelsPerCentimeter(getScale().x * sx, getScale().y * sy);
    const QPoint drift = mapFromScene(place) - centre;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + drift.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + drift.y());
}

void DocumentView::zoomTo(const Rectangle& area)
{
    const double factor = std::min(viewport()->width() / area.width(), viewport()->height() / area.height());
    if (std::isfinite(factor))
        setPixelsPerCentimeter(factor, factor);
    const Point2D centre = area.center();
    centerOn(std::clamp(centre.x, -kTableReach, kTableReach), std::clamp(centre.y, -kTableReach, kTableReach));
}

void DocumentView::zoomToFit()
{
    const Rectangle extent = m_scene->extent();
    zoomTo(extent.expanded(kFitMargin * std::max(extent.width(), extent.height())));
}

void DocumentView::setPixelsPerCentimeter(double horizontal, double vertical)
{
    setTransform(QTransform::fromScale(std::clamp(horizontal, kMinScale, kMaxScale),
                                       -std::clamp(vertical, kMinScale, kMaxScale)));
}

void DocumentView::showInstantInfo(const Point2D& point, const QString& label, bool markPoint)
{
    setInstantInfo(InstantInfo{point, label, markPoint});
}

void DocumentView::hideInstantInfo()
{
    if (m_instantInfo)
        setInstantInfo(std::nullopt);
}

void DocumentView::setInstantInfo(std::optional<InstantInfo> info)
{
    m_instantInfo = std::move(info);
    viewport()->update();
}

const std::vector<QString>& DocumentView::snapInfoTexts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> byBit(Utility::lowestBitSet(Snap::kGrid));
        byBit[Utility::lowestBitSet(Snap::kPattern)] = tr("On Pattern");
        byBit[Utility::lowestBitSet(Snap::kPerpendicular)] = tr("Perpendicular");
        byBit[Utility::lowestBitSet(Snap::kMiddle)] = tr("Middle");
        byBit[Utility::lowestBitSet(Snap::kIntersection)] = tr("Intersection");
        return byBit;
    }();
    return texts;
}

ViewSettings& DocumentView::settings()
{
    static ViewSettings shared;
    return shared;
}

double DocumentView::gridStep()
{
    return OrvelLocale().lengthUnit().toCentimeter(gridSize());
}

double DocumentView::roundAngle(double degrees)
{
    return std::round(degrees / kAngleStep) * kAngleStep;
}

void DocumentView::mousePressEvent(QMouseEvent* event)
{
    handToTool(&AbstractTool::mousePressEvent, event);
}

void DocumentView::mouseMoveEvent(QMouseEvent* event)
{
    handToTool(&AbstractTool::mouseMoveEvent, event);
}

void DocumentView::mouseReleaseEvent(QMouseEvent* event)
{
    handToTool(&AbstractTool::mouseReleaseEvent, event);
}

void DocumentView::mouseDoubleClickEvent(QMouseEvent* event)
{
    handToTool(&AbstractTool::mouseDoubleClickEvent, event);
}

void DocumentView::handToTool(MouseHandler handler, QMouseEvent* event)
{
    // The tool may open a dialog, and meanwhile the view may be given another scene.
    const auto sceneInUse = m_scene;
    KeyboardMonitor::instance()->setModifiers(event->modifiers());
    m_tools.use([&](AbstractTool& tool) {
        event->ignore();
        (tool.*handler)(this, event);
    });
    // Whatever the tool said: Qt sends a drag's moves only to a widget that took its press.
    event->accept();
}

void DocumentView::wheelEvent(QWheelEvent* event)
{
    bool used = false;
    m_tools.use([&](AbstractTool& tool) { used = tool.wheelEvent(this, event); });
    if (used)
        event->accept();
    else
        QGraphicsView::wheelEvent(event);
}

// Releases come from the KeyboardMonitor instead, since a dialog may have taken the focus by then.
void DocumentView::keyPressEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat() || !m_tools.pressKey(static_cast<unsigned>(event->key())))
        QGraphicsView::keyPressEvent(event);
}

void DocumentView::leaveEvent(QEvent* event)
{
    hideInstantInfo();
    QGraphicsView::leaveEvent(event);
}

void DocumentView::drawBackground(QPainter* painter, const QRectF& area)
{
    painter->fillRect(area, Qt::white);
    const double step = gridStep();
    if (!settings().showGrid || step * getScale().x < kMinGridSpacing)
        return;

    QList<QLineF> lines;
    for (auto column = std::llround(area.left() / step); column * step <= area.right(); ++column)
        lines << QLineF(column * step, area.top(), column * step, area.bottom());
    for (auto row = std::llround(area.top() / step); row * step <= area.bottom(); ++row)
        lines << QLineF(area.left(), row * step, area.right(), row * step);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(kGridColor, 0));
    painter->drawLines(lines);
    painter->restore();
}

void DocumentView::drawForeground(QPainter* painter, const QRectF& area)
{
    QGraphicsView::drawForeground(painter, area);
    if (!decorationEnabled() || !m_instantInfo)
        return;

    constexpr double kMarkRadius = 4;
    constexpr QPointF kLabelOffset(12, -10);
    const QPointF position = painter->worldTransform().map(m_instantInfo->point.toQPointF());
    painter->save();
    painter->setWorldTransform({});
    painter->setPen(kInstantInfoColor);
    if (m_instantInfo->markPoint)
        painter->drawEllipse(position, kMarkRadius, kMarkRadius);
    painter->drawText(position + kLabelOffset, m_instantInfo->label);
    painter->restore();
}

} // namespace OrvelSystem
