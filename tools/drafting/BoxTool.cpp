/*
 * Turns mouse and key events into a previewed box and hands it to the derived tool's draw(). The
 * first press creates m_preview, whose existence marks a gesture under way; moves and modifier
 * keys reshape m_box around m_start. A later press or a release away from the start finishes the
 * gesture, and stop() clears it.
 */
#include "tools/drafting/BoxTool.h"

#include "garmentry/commands/drafting/Anchor.h"
#include "mainstay/Output.h"
#include "tools/drafting/Sign.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace OrvelSystem {

void BoxTool::stop()
{
    m_preview.reset();
    PatternTool::stop();
    GetInfoBox()->clear(InfoField::Width | InfoField::Height | InfoField::Radius);
}

void BoxTool::mousePressEvent(DocumentView* view, QMouseEvent* event)
{
    if (option()) {
        event->accept();
        // The size has to be read before stop(), which drops the preview; with no box under way an
        // empty size is passed.
        const QString refusal = drawByMeasures(view, snappedPoint(view, event->pos()).point,
                                               m_preview ? Size2D{m_box.width(), m_box.height()} : Size2D());
        stop();
        sayWhy(refusal);
    } else if (acceptLeftPress(event)) {
        workIn(view);
        if (m_preview)
            finishIfMoved(view, snappedPoint(view, event->pos()).point);
        else
            begin(view, event);
    }
}

void BoxTool::mouseMoveEvent(DocumentView* view, QMouseEvent* event)
{
    if (!m_preview || !worksIn(view)) {
        PatternTool::mouseMoveEvent(view, event);
        return;
    }
    ensureVisible(view, event);
    m_pointer = view->scenePoint(event->pos());
    reshape(roundedToGrid(m_pointer - m_start));
    event->accept();
}

void BoxTool::mouseReleaseEvent(DocumentView* view, QMouseEvent* event)
{
    // A release at the start leaves the preview alive, so a plain click begins a gesture that a
    // second click ends.
    if (m_preview && worksIn(view) && !option() && acceptLeftRelease(event))
        finishIfMoved(view, snappedPoint(view, event->pos(), Snap::kAllButGrid).point);
}

bool BoxTool::onKeyChanged(bool pressed, unsigned key)
{
    if (m_preview && key == Qt::Key_Control)
        m_centred = isCentred(pressed);
    else if (m_preview && key == Qt::Key_Shift && !alwaysSquare())
        m_square = pressed || staysSquareAfterShift();
    else
        return PatternTool::onKeyChanged(pressed, key);
    reshape(m_pointer - m_start);
    return true;
}

void BoxTool::showSize(Size2D size) const
{
    showLength(InfoField::Width, size.width);
    showLength(InfoField::Height, size.height);
}

QString BoxTool::keyToString(Qt::KeyboardModifier modifier)
{
    return QKeySequence(static_cast<int>(modifier)).toString(QKeySequence::NativeText).remove('+').remove('-');
}

QString BoxTool::findPieceToDrawIn(const DocumentView* view, Point2D place)
{
    const auto pick = view->scene()->pick(place, view->pickTolerance());
    if (pieceToDrawIn(PatternSelection::of(pick), view->scene()->currentSelection()->pieces()))
        return {};
    return QCoreApplication::translate("BoxTool", "Internal segments need a piece: click in one, or select one");
}

void BoxTool::begin(DocumentView* view, const QMouseEvent* event)
{
    m_preview.create(scene()).setPen(cosmeticPen(DocumentScene::selectionColor()));
    m_start = m_pointer = snappedPoint(view, event->pos(), Snap::kAllButGrid).point;
    m_centred = isCentred(event->modifiers().testFlag(Qt::ControlModifier));
    m_square = alwaysSquare() || hasShift(event);
    say(InfoLevel::Hint, hint());
    // Empties m_box, which would otherwise still hold the box of the previous gesture.
    reshape({});
}

void BoxTool::reshape(Point2D extent)
{
    // The longer side wins and both directions are kept: (3, -5) becomes (5, -5). From a start at
    // (10, 10) the opposite corner is (15, 5); when centred, the box runs from (5, 15) to (15, 5),
    // twice as wide.
    if (m_square)
        extent = Point2D(sign(extent.x), sign(extent.y)) * std::max(std::abs(extent.x), std::abs(extent.y));
    m_box = Rectangle(m_centred ? m_start - extent : m_start, m_start + extent);
    m_preview->setPath(shapeIn(m_box.toQRectF()));
    showSize({m_box.width(), m_box.height()});
}

// The point only tells whether the pointer has left the start; what gets drawn is m_box as last
// reshaped. A box that is empty draws nothing but still ends the gesture.
void BoxTool::finishIfMoved(DocumentView* view, Point2D point)
{
    if (point.equals(m_start))
        return;
    if (!m_box.empty())
        draw(view, m_box, m_start);
    stop();
}

void excludeWhileChecked(QAbstractButton* internal, QAbstractButton* asPiece)
{
    // The clicked signal comes from the user, not from setChecked(), so a state set by code needs
    // its own handling. The remembered state lives in the lambda.
    QObject::connect(internal, &QAbstractButton::clicked, asPiece, [asPiece, remembered = false](bool checked) mutable {
        if (checked)
            remembered = asPiece->isChecked();
        asPiece->setChecked(!checked && remembered);
        asPiece->setEnabled(!checked);
    });
}

} // namespace OrvelSystem
