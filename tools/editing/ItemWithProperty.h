// Lets Qt's property animations move a graphics item. The item may die with its scene or its piece meanwhile.
#pragma once

#include "tools/framework/Preview.h"

#include <QGraphicsItem>
#include <QLineF>
#include <QObject>

namespace OrvelSystem {

class ItemWithProperty : public QObject
{
    Q_OBJECT
    /// From the item's position to the origin of its rotation.
    Q_PROPERTY(QLineF offset READ offset WRITE setOffset)
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)

public:
    ItemWithProperty(QGraphicsItem* item, bool owns);
    ~ItemWithProperty() override;

    /// Null once it has died. The properties then read as at rest, and writing them does nothing.
    QGraphicsItem* item() const { return m_witness ? m_witness->parentItem() : nullptr; }

    QLineF offset() const { return {pos(), item() ? item()->transformOriginPoint() : QPointF()}; }
    void setOffset(const QLineF& offset);
    QPointF pos() const { return item() ? item()->pos() : QPointF(); }
    void setPos(const QPointF& pos);
    double rotation() const { return item() ? item()->rotation() : 0.0; }
    void setRotation(double degrees);
    bool isVisible() const { return item() && item()->isVisible(); }
    void setVisible(bool visible);

    /// Puts the item back at rest.
    void reset();

private:
    /// An invisible child, which dies with the item.
    Preview<QGraphicsItemGroup> m_witness;
    bool m_owns;
};

} // namespace OrvelSystem
