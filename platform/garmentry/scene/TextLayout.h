// Where a piece's text lies and how it is drawn. Letters are never mirrored, although the scene's y points up.
#pragma once

#include "garmentry/model/Shape.h"

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace OrvelSystem {

class TextLayout
{
public:
    explicit TextLayout(const PieceText& text);

    /// The box around the letters, in scene coordinates.
    QPolygonF outline() const { return m_toScene.map(QPolygonF(m_box)); }
    /// With the painter's pen. A text too small to read is left out.
    void draw(QPainter& painter) const;

private:
    QString m_text;
    Qt::Alignment m_alignment;
    QRectF m_box;
    QTransform m_toScene;
};

} // namespace OrvelSystem
