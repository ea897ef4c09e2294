/*
 * Paints a small tag and, while pressed, a note with the text to the right of it. The item ignores
 * the view's transformations, so its measures are pixels. Its bounds depend on the pressed state
 * and the text, so both setters announce the change before they make it.
 */
#include "garmentry/scene/TextIconItem.h"

#include <QFontMetricsF>
#include <QPainter>

namespace OrvelSystem {
namespace {

// In pixels, above and to the left of the item's position, clear of the corner that the user may want to pick.
constexpr QRectF kTag(-22.0, -22.0, 11.0, 13.0);
constexpr double kPadding = 4.0;
constexpr QRgb kPaper = 0xfffbe0;

} // namespace

TextIconItem::TextIconItem(QString text, QGraphicsItem* parent) : QGraphicsObject(parent), m_text(std::move(text))
{
    setFlag(ItemIgnoresTransformations);
}

void TextIconItem::setPressed(bool pressed)
{
    prepareGeometryChange();
    m_pressed = pressed;
}

void TextIconItem::setText(const QString& text)
{
    prepareGeometryChange();
    m_text = text;
}

QRectF TextIconItem::noteRect() const
{
    // Starts at the tag's top right corner, (-11, -22), and is 8 pixels wider and higher than the
    // text. The font must be the one that paint() sets, or the text would not fit.
    return {kTag.topRight(), QFontMetricsF(QFont()).size(0, m_text).grownBy({kPadding, kPadding, kPadding, kPadding})};
}

QRectF TextIconItem::boundingRect() const
{
    // The extra pixel leaves room for the pen, which straddles the edges.
    return (m_pressed ? kTag | noteRect() : kTag).adjusted(-1, -1, 1, 1);
}

void TextIconItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(Qt::darkGray, 0));
    painter->setBrush(QColor(kPaper));
    painter->drawRect(kTag);
    for (const double share : {0.3, 0.5, 0.7}) {
        const double y = kTag.top() + kTag.height() * share;
        painter->drawLine(QLineF(kTag.left() + 2, y, kTag.right() - 2, y));
    }
    if (m_pressed) {
        painter->drawRect(noteRect());
        painter->setPen(Qt::black);
        painter->setFont(QFont());
        painter->drawText(noteRect().translated(kPadding, kPadding), Qt::TextDontClip, m_text);
    }
}

} // namespace OrvelSystem
