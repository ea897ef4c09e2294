// The pointer: selects by a click or a rectangle, and drags the selection.
#include "garmentry/commands/InteractiveTransformer.h"
#include "garmentry/info/ObjectInfo.h"
#include "garmentry/scene/PatternSelection.h"
#include "garmentry/scene/TextIconItem.h"
#include "mainstay/DebugState.h"
#include "tools/framework/PatternTool.h"

#include <QApplication>
#include <QPainter>
#include <QRubberBand>

#include <optional>

namespace OrvelSystem {
namespace {

class SelectRubberBand : public QRubberBand
{
public:
    explicit SelectRubberBand(QWidget* parent) : QRubberBand(Rectangle, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setOpacity(0.1);
        painter.fillRect(rect(), palette().windowText().color());
        event->accept();
    }
};

TextIconItem* textIconAt(const DocumentView& view, QPoint position)
{
    for (QGraphicsItem* item : view.items(position)) {
        if (auto* icon = qgraphicsitem_cast<TextIconItem*>(item))
            return icon;
    }
    return nullptr;
}

bool deselectAllBut(const DocumentScene& scene, const std::shared_ptr<Piece>& spared)
{
    bool changed = false;
    for (const auto& piece : scene.pieces()) {
        if (piece != spared)
            changed |= PatternSelection::setGroupSelection(piece, false, true);
    }
    return changed;
}

/// Returns whether the selection changed.
bool selectByClick(const DocumentScene& scene, PatternSelection& pick, bool shift, bool alt)
{
    // An edge of a piece that is selected as a whole is a handle for that piece.
    const bool wholePiece = alt || (pick.kind() == Selection::Kind::Edge && pick.piece()->isPieceAllSelected());
    bool changed = false;
    if (!shift) {
        changed = deselectAllBut(scene, wholePiece ? nullptr : pick.piece());
        if (!wholePiece && !pick.clickOnSelectedContour())
            changed |= PatternSelection::setChildrenSelection(pick.piece(), false);
    }
    changed |= wholePiece ? pick.groupSelect(true, true) : shift ? pick.toggle() : pick.select(true);
    return changed;
}

class ToolSelect : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolSelect)

public:
    using PatternTool::PatternTool;
    ~ToolSelect() override { delete m_rubberBand; }

    QString toolTip() const override { return tr("Pointer"); }
    std::vector<Qt::Key> hotkey() const override { return {Qt::Key_Control}; }
    void activeCursor(QCursor& /*cursor*/) const override {}
    bool running() const override { return scene() != nullptr; }

    void stop() override
    {
        m_pick.reset();
        releaseTextIcon();
        delete m_rubberBand;
        m_transformer.reset();
        GetInfoBox()->clear(kOffsetFields);
        PatternTool::stop();
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        if (TextIconItem* icon = textIconAt(*view, event->pos())) {
            releaseTextIcon();
            m_pressedIcon = icon;
            icon->setPressed(true);
        } else if (!m_rubberBand) {
            begin(view, event);
        }
    }

    void mouseDoubleClickEvent(DocumentView* view, QMouseEvent* event) override
    {
        mousePressEvent(view, event);
        mousePressEvent(view, event);
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!running() || (m_pressPosition - event->pos()).manhattanLength() < QApplication::startDragDistance())
            return;
        QPoint scroll;
        const bool scrolled = ensureVisible(view, event, &scroll);
        m_pressPosition -= scroll;
        if (m_rubberBand)
            m_rubberBand->setGeometry(QRect::span(m_pressPosition, event->pos()));
        if (scrolled)
            return;
        if (!m_rubberBand)
            dragTo(view, event->pos());
        event->accept();
    }

    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override
    {
        releaseTextIcon();
        if (!running())
            return;
        QString refusal;
        if (m_rubberBand)
            selectByRectangle(view, event);
        else if (m_transformer)
            push(scene(), m_transformer->end(&refusal));
        stop();
        sayWhy(refusal);
        event->accept();
    }

    bool onKeyChanged(bool pressed, unsigned key) override
    {
        if (!running())
            return false;
        if (key == Qt::Key_Shift && std::exchange(m_shift, pressed) != pressed && m_transformer) {
            followMouse();
            return true;
        }
        // Space must not borrow the hand in the middle of a drag.
        return key == Qt::Key_Space;
    }

private:
    void begin(DocumentView* view, const QMouseEvent* event)
    {
        workIn(view);
        m_pressPosition = event->pos();
        m_pressPoint = m_mousePoint = snappedPoint(view, m_pressPosition).point;
        m_shift = hasShift(event);
        m_pick = std::dynamic_pointer_cast<PatternSelection>(view->pick(m_pressPosition));
        if (!m_pick || m_pick->isEmpty()) {
            m_rubberBand = new SelectRubberBand(view);
            m_rubberBand->setGeometry({m_pressPosition, QSize()});
            m_rubberBand->show();
            return;
        }

        const bool alt = event->modifiers().testFlag(Qt::AltModifier);
        if (selectByClick(*scene(), *m_pick, m_shift, alt))
            scene()->emitSelectionChanged();
        if (DebugState::instance()->isActive())
            inspect(view);
        if (alt)
            m_pick.reset();
    }

    void inspect(DocumentView* view)
    {
        // The viewer swallows the release, and the selection would stick to the mouse.
        if (const auto info = ObjectInfo::ofPick(view->document(), m_pick); !info.isEmpty()) {
            stop();
            info.show(view);
        }
    }

    void dragTo(const DocumentView* view, QPoint position)
    {
        m_mousePoint = roundedToGrid(view->scenePoint(position), m_pressPoint);
        if (!m_transformer && !view->filter().isVisible(ViewFilter::Locked)) {
            m_transformer.emplace(*scene(), m_pick);
            m_transformer->beginTranslation();
        }
        followMouse();
    }

    void followMouse()
    {
        const Point2D offset = (m_shift ? roundedDirection(m_mousePoint, m_pressPoint) : m_mousePoint) - m_pressPoint;
        if (m_transformer) {
            m_transformer->setOffset(offset);
            showLength(InfoField::Length, offset.module());
        }
        showLength(InfoField::DeltaX, offset.x);
        showLength(InfoField::DeltaY, offset.y);
    }

    void selectByRectangle(DocumentView* view, const QMouseEvent* event)
    {
        bool changed = !hasShift(event) && deselectAllBut(*scene(), nullptr);
        if (event->pos() != m_pressPosition) {
            const QPolygonF area = view->mapToScene(m_rubberBand->geometry());
            changed |= scene()->pickInside(area, view->pickTolerance())->select(false);
        }
        if (changed)
            scene()->emitSelectionChanged();
    }

    void releaseTextIcon()
    {
        if (m_pressedIcon)
            m_pressedIcon->setPressed(false);
        m_pressedIcon.clear();
    }

    std::shared_ptr<PatternSelection> m_pick;
    QPointer<TextIconItem> m_pressedIcon;
    bool m_shift = false;
    QPoint m_pressPosition; ///< Moves along when the view scrolls, to stay on the same place of the pattern.
    Point2D m_pressPoint;
    Point2D m_mousePoint; ///< On the grid, but not yet turned by Shift.
    QPointer<SelectRubberBand> m_rubberBand;
    std::optional<InteractiveTransformer> m_transformer;
};

ORVEL_REGISTER_TOOL(ToolSelect, "select", ":/images/tool_arrow.png");

} // namespace
} // namespace OrvelSystem
