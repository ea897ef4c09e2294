// Shows an angle as an arc with its value beside it, the same size at every zoom.
#pragma once

#include "mainstay/Point2D.h"

#include <QAbstractGraphicsShapeItem>

namespace OrvelSystem {

class GraphicsAngleItem : public QAbstractGraphicsShapeItem
{
public:
    GraphicsAngleItem(const Point2D& center, double startAngle, double span, QGraphicsItem* parent = nullptr,
                      QGraphicsScene* scene = nullptr);

    /// In pixels, around the centre.
    QRectF circleRect() const { return {-20.5, -20.5, 40.5, 40.5}; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    Point2D center;
    double startAngle; ///< Degrees, counter-clockwise. Call update() after changing it or the span.
    double span;
};

} // namespace OrvelSystem
