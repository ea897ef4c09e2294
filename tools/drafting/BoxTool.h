// The gesture of the tools that draw a shape by its bounding box: a drag or two clicks, with Shift for a square box and
// Control to switch between starting at a corner and at the centre. With Alt, a press asks for the measures.
#pragma once

#include "mainstay/Rectangle.h"
#include "mainstay/Size2D.h"
#include "tools/framework/PatternTool.h"

#include <QGraphicsPathItem>

#include <optional>

class QAbstractButton;

namespace OrvelSystem {

class BoxTool : public PatternTool
{
public:
    using PatternTool::PatternTool;

    void stop() override;
    void mousePressEvent(DocumentView* view, QMouseEvent* event) override;
    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override;
    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override;
    bool onKeyChanged(bool pressed, unsigned key) override;

protected:
    virtual bool isCentred(bool controlHeld) const = 0;
    virtual bool alwaysSquare() const { return false; }
    virtual bool staysSquareAfterShift() const { return false; }
    virtual QString hint() const = 0;
    virtual QPainterPath shapeIn(const QRectF& box) const = 0;
    virtual void showSize(Size2D size) const;
    /// The place is the first point, a corner or the centre.
    virtual void draw(DocumentView* view, const Rectangle& box, Point2D drawnFrom) = 0;
    /// The size is that of the box under way, if any; the place is the press, snapped. Gives why nothing could be
    /// drawn after OK, or nothing.
    virtual QString drawByMeasures(DocumentView* view, Point2D place, Size2D size) = 0;

    bool isSquare() const { return m_square; }
    /// The key's name as the platform writes it.
    static QString keyToString(Qt::KeyboardModifier modifier);
    /// Internal segments go into the piece at the place, or else into a selected one. Without either, gives why not.
    static QString findPieceToDrawIn(const DocumentView* view, Point2D place);

private:
    bool takesOption() const override { return true; }
    bool underWay() const override { return bool(m_preview); }

    void begin(DocumentView* view, const QMouseEvent* event);
    void reshape(Point2D extent);
    void finishIfMoved(DocumentView* view, Point2D point);

    Preview<QGraphicsPathItem> m_preview;
    Rectangle m_box;
    Point2D m_start;
    Point2D m_pointer;
    bool m_square = false;
    bool m_centred = false;
};

/// A shape is either internal or a piece: the first box unchecks and disables the second, and later gives it its state
/// back.
void excludeWhileChecked(QAbstractButton* internal, QAbstractButton* asPiece);

} // namespace OrvelSystem
