// Where a piece's text lies and how it is drawn. Letters are never mirrored, although the scene's y points up.
#pragma once

#include "garmentry/model/Shape.h"

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <vector>

class QPainter;

namespace OrvelSystem {

class TextLayout
{
public:
    /// The shape has the line that the text may follow.
    TextLayout(const PieceText& text, const Shape& shape);

    /// The band around the letters, in scene coordinates.
    const QPolygonF& outline() const { return m_outline; }
    /// With the painter's pen. A text too small to read is left out.
    void draw(QPainter& painter) const;

private:
    /// What is set in one go: the whole text, or one letter of a text that follows a curve.
    struct Block {
        QString text;
        QRectF box;
        QTransform toScene;
    };

    void follow(const Chain& line, const PieceText& text, const QRectF& box, double scale);

    Qt::Alignment m_alignment;
    std::vector<Block> m_blocks;
    QPolygonF m_outline;
};

} // namespace OrvelSystem
