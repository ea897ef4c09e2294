/*
 * Passes position, rotation and visibility on to a graphics item for as long as it lives.
 */
#include "tools/editing/ItemWithProperty.h"

namespace OrvelSystem {

ItemWithProperty::ItemWithProperty(QGraphicsItem* item, bool owns) : m_owns(owns)
{
    m_witness.create(nullptr, item).hide();
}

ItemWithProperty::~ItemWithProperty()
{
    // If the scene deleted the item first, item() is null and the delete does nothing, so it is
    // not deleted twice.
    if (m_owns)
        delete item();
}

void ItemWithProperty::setOffset(const QLineF& offset)
{
    setPos(offset.p1());
    if (item())
        item()->setTransformOriginPoint(offset.p2());
}

void ItemWithProperty::setPos(const QPointF& pos)
{
    if (item())
        item()->setPos(pos);
}

void ItemWithProperty::setRotation(double degrees)
{
    if (item())
        item()->setRotation(degrees);
}

void ItemWithProperty::setVisible(bool visible)
{
    if (item())
        item()->setVisible(visible);
}

void ItemWithProperty::reset()
{
    setRotation(0.0);
    // An empty line puts both the position and the origin of the rotation at (0, 0). Visibility
    // stays as it is.
    setOffset({});
}

} // namespace OrvelSystem
