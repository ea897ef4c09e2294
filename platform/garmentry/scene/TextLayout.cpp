/*
 * Sets a text in font pixels and maps it to the scene with one transform per block. Without a
 * line, or on a straight one, the text is a single block; on a curved line each letter becomes a
 * block of its own. The constructor does this once and also makes the outline for picking and
 * bounds, so draw() only has to join the transforms with the painter's.
 */
#include "garmentry/scene/TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBoundaryFinder>

#include <algorithm>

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

/// How much of a width lies before the text's position.
double shareBefore(Qt::Alignment alignment)
{
    return alignment & Qt::AlignRight ? 1.0 : alignment & Qt::AlignHCenter ? 0.5 : 0.0;
}

// A letter is scaled first, then turned, then moved, the reverse of the order written. The
// negative scale flips the font's y axis, which points down.
QTransform lettersAt(Point2D position, double angle, double scale)
{
    return QTransform().translate(position.x, position.y).rotate(angle).scale(scale, -scale);
}

/// A text that is longer than its line goes straight on past the ends.
QTransform lettersOn(const Chain& line, double distance, double scale)
{
    const Chain::Place place = line.placeAt(distance);
    const Point2D direction = line.tangentAt(place);
    return lettersAt(line.pointAt(place) + direction * (distance - line.distanceTo(place)), direction.angle(), scale);
}

} // namespace

TextLayout::TextLayout(const PieceText& text, const Shape& shape) : m_alignment(text.alignment)
{
    const QFontMetricsF metrics(letteringFont());
    const QSizeF size = metrics.size(0, text.text);
    // Unless aligned to the top or centre, the text has its position on the baseline of its last
    // row.
    const double above = m_alignment & Qt::AlignTop       ? 0.0
                         : m_alignment & Qt::AlignVCenter ? size.height() / 2
                                                          : size.height() - metrics.descent();
    const QRectF box(QPointF(-size.width() * shareBefore(m_alignment), -above), size);
    // The height is that of the capitals: 0.8 with capitals of 40 pixels makes 0.02 per font
    // pixel.
    const double scale = (text.height > 0.0 ? text.height : kDefaultHeight) / metrics.capHeight();

    const Chain line = text.along ? shape.chain(*text.along) : Chain();
    if (!line.empty() && !line.isStraight()) {
        follow(line, text, box, scale);
        return;
    }
    const QTransform toScene = line.empty() ? lettersAt(text.position, text.angle, scale)
                                            : lettersOn(line, line.distanceTo(line.nearest(text.position)), scale);
    m_blocks.push_back({text.text, box, toScene});
    m_outline = toScene.map(QPolygonF(box));
}

void TextLayout::draw(QPainter& painter) const
{
    const QTransform sceneToDevice = painter.worldTransform();
    painter.save();
    painter.setFont(letteringFont());
    for (const Block& block : m_blocks) {
        const QTransform toDevice = block.toScene * sceneToDevice;
        // The blocks share one scale, so the first that is too small ends the loop. At 0.02 per
        // font pixel and 2 device pixels per centimetre, 64 pixels shrink to 2.56, and nothing is
        // drawn.
        if (QStyleOptionGraphicsItem::levelOfDetailFromTransform(toDevice) * kTypesetPixels < kLeastReadablePixels)
            break;
        painter.setWorldTransform(toDevice);
        painter.drawText(block.box, static_cast<int>(m_alignment & Qt::AlignHorizontal_Mask) | Qt::TextDontClip,
                         block.text);
    }
    painter.restore();
}

void TextLayout::follow(const Chain& line, const PieceText& text, const QRectF& box, double scale)
{
    const double anchor = line.distanceTo(line.nearest(text.position));
    const auto frameAt = [&](double x) { return lettersOn(line, anchor + x * scale, scale); };

    const QFontMetricsF metrics(letteringFont());
    double top = box.top();
    for (const QString& row : text.text.split('\n')) {
        // Counts font pixels from the anchor to the letter's left edge. A centred row of 100
        // starts at -50; a first letter of 20 is framed at its middle, -40, to sit evenly on the
        // curve, and the next begins at -30.
        double x = -metrics.horizontalAdvance(row) * shareBefore(m_alignment);
        // Splitting by graphemes keeps a combining accent with its letter.
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, row);
        for (qsizetype from = 0; letters.toNextBoundary() > 0; from = letters.position()) {
            const QString letter = row.mid(from, letters.position() - from);
            const double width = metrics.horizontalAdvance(letter);
            m_blocks.push_back({letter, {-width / 2, top, width, metrics.height()}, frameAt(x + width / 2)});
            x += width;
        }
        top += metrics.lineSpacing();
    }

    const int steps = std::max(roundToNearest(box.width() / metrics.averageCharWidth()), 1);
    for (int i = 0; i <= steps; ++i) {
        const QTransform frame = frameAt(box.left() + box.width() * i / steps);
        // Upper points go to the front and lower ones to the back, so that they form one ring: a
        // single step gives upper 1, upper 0, lower 0, lower 1.
        m_outline.prepend(frame.map(QPointF(0.0, box.top())));
        m_outline.append(frame.map(QPointF(0.0, box.bottom())));
    }
}

} // namespace OrvelSystem
