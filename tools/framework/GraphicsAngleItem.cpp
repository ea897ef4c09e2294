#include "tools/framework/GraphicsAngleItem.h"

#include "mainstay/OrvelLocale.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>

namespace OrvelSystem {
namespace {

constexpr int kLabelPointSize = 7;
constexpr double kLabelGap = 5;

} // namespace

GraphicsAngleItem::GraphicsAngleItem(const Point2D& center, double startAngle, double span, QGraphicsItem* parent,
                                     QGraphicsScene* scene)
    : QAbstractGraphicsShapeItem(parent), center(center), startAngle(startAngle), span(span)
{
    setFlag(ItemIgnoresTransformations);
    setPos(center.toQPointF());
    if (scene && !parent)
        scene->addItem(this);
}

QRectF GraphicsAngleItem::boundingRect() const
{
    // Room for the label on any side, so that a new span never changes the geometry.
    return circleRect().adjusted(-50, -50, 100, 100);
}

void GraphicsAngleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
    QPainterPath arc;
    arc.arcMoveTo(circleRect(), startAngle);
    arc.arcTo(circleRect(), startAngle, span);
    painter->setPen(pen());
    painter->strokePath(arc, pen());

    QFont font = painter->font();
    font.setPointSize(kLabelPointSize);
    painter->setFont(font);
    const QString label = OrvelLocale().formatAngle(span);
    const double halfWidth = painter->fontMetrics().horizontalAdvance(label) / 2.0;
    const double halfHeight = painter->fontMetrics().ascent() / 2.0;

    // The item's y points down.
    const Point2D outwards = Point2D::xAxis().rotated(-(startAngle + span / 2));
    const Point2D middle = outwards * circleRect().right();
    painter->drawText(QPointF(middle.x - halfWidth + (halfWidth + kLabelGap) * outwards.x,
                              middle.y + halfHeight + (halfHeight + kLabelGap) * outwards.y),
                      label);
}

} // namespace OrvelSystem
