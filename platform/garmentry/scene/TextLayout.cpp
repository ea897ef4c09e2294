#include "garmentry/scene/TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace OrvelSystem {
namespace {

/// For a text that came without a height, in centimetres.
constexpr double kDefaultHeight = 0.8;
/// Texts are set at this size and scaled, since fonts cannot be had in fractions of a scene unit.
constexpr int kTypesetPixels = 64;
constexpr double kLeastReadablePixels = 3.0;

QFont letteringFont()
{
    QFont font;
    font.setPixelSize(kTypesetPixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

TextLayout::TextLayout(const PieceText& text) : m_text(text.text), m_alignment(text.alignment)
{
    const QFontMetricsF metrics(letteringFont());
    const QSizeF size = metrics.size(0, m_text);
    const double left = m_alignment & Qt::AlignRight     ? size.width()
                        : m_alignment & Qt::AlignHCenter ? size.width() / 2
                                                         : 0;
    const double above = m_alignment & Qt::AlignTop       ? 0.0
                         : m_alignment & Qt::AlignVCenter ? size.height() / 2
                                                          : size.height() - metrics.descent();
    m_box = QRectF(QPointF(-left, -above), size);

    const double scale = (text.height > 0.0 ? text.height : kDefaultHeight) / metrics.capHeight();
    m_toScene.translate(text.position.x, text.position.y).rotate(text.angle).scale(scale, -scale);
}

void TextLayout::draw(QPainter& painter) const
{
    const QTransform toDevice = m_toScene * painter.worldTransform();
    if (QStyleOptionGraphicsItem::levelOfDetailFromTransform(toDevice) * kTypesetPixels < kLeastReadablePixels)
        return;
    painter.save();
    painter.setWorldTransform(toDevice);
    painter.setFont(letteringFont());
    painter.drawText(m_box, static_cast<int>(m_alignment & Qt::AlignHorizontal_Mask) | Qt::TextDontClip, m_text);
    painter.restore();
}

} // namespace OrvelSystem
