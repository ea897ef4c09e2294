// Places a point where the button is released, or with Alt at an offset from the press. It never rounds to the grid.
#include "garmentry/commands/drafting/PointCommands.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"
#include "ui_CreatePoint.h"

#include <QPainter>

namespace OrvelSystem {
namespace {

/// Shows where the point will go while nothing is snapped to: a square of four pixels at every zoom.
class RectItem : public QGraphicsRectItem
{
public:
    // The rectangle runs from -2 to 2 on both axes, so the item's position is its centre. That
    // lets the release take the position as the point itself.
    RectItem() : QGraphicsRectItem(-2, -2, 4, 4) { setFlag(ItemIgnoresTransformations); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        // Without antialiasing the thin edges stay sharp where they fall between pixels.
        painter->setRenderHint(QPainter::Antialiasing, false);
        QGraphicsRectItem::paint(painter, option, widget);
    }
};

class CreatePointDialog : public FormDialog<Ui::CreatePoint>
{
public:
    explicit CreatePointDialog(QWidget* parent) : FormDialog(parent)
    {
        for (QLineEdit* field : {editOffsetX, editOffsetY, editDistance})
            setUpLengthField(field, 0.0);
        setUpAngleField(editAngle, 0.0);
        focusAndSelect(editOffsetX);
    }

    Point2D offset() const
    {
        if (radioOffset->isChecked())
            return {lengthOf(editOffsetX), lengthOf(editOffsetY)};
        // The distance is laid along X and then turned, so a distance of 10 at an angle of 0 gives
        // (10, 0).
        return Point2D(lengthOf(editDistance), 0.0).rotated(angleOf(editAngle));
    }
};

class ToolCreatePoint : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolCreatePoint)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Point"); }

    void stop() override
    {
        m_marker.reset();
        PatternTool::stop();
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        // A marker left by an earlier press goes first, so that it does not stay on view behind
        // the dialog.
        m_marker.reset();
        if (option()) {
            const QString refusal = placeAtOffset(view, snappedPoint(view, event->pos(), Snap::kAllButGrid).point);
            stop();
            sayWhy(refusal);
        } else {
            m_marker.create(view->scene());
            // A new marker lies at the scene's origin. Running the move handler at once puts it at
            // the pointer, so that a click without any movement still places the point correctly.
            mouseMoveEvent(view, event);
        }
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        const SnapResult snap = snappedPoint(view, event->pos(), Snap::kAllButGrid);
        if (m_marker) {
            // The position is kept up while the marker is hidden too, because the release reads it
            // from there.
            m_marker->setPos(snap.point.toQPointF());
            m_marker->setVisible(snap.kind == 0);
        }
    }

    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!m_marker || !acceptLeftRelease(event))
            return;
        // The point goes where the marker was last put; the position of the release event itself
        // is not used.
        pushAndShow(view, pointCommand(view, Point2D(m_marker->scenePos()), nullptr));
        stop();
    }

private:
    bool takesOption() const override { return true; }

    // What lies at the position within the pick tolerance goes to the command together with the
    // selection. A plain click passes no place to measure from and nowhere to put a refusal, so it
    // gives no reason.
    static AddPointCommand* pointCommand(const DocumentView* view, Point2D position,
                                         const std::shared_ptr<Piece>& piece,
                                         const std::shared_ptr<Selection>& measuredFrom = nullptr,
                                         QString* refusal = nullptr)
    {
        return AddPointCommand::create(view->document(), view->scene()->pick(position, view->pickTolerance()),
                                       view->scene()->currentSelection(), piece, measuredFrom, refusal);
    }

    /// The point keeps its distance from the place that it was measured from, as that place is graded. Gives why no
    /// point was added, where the dialog was confirmed.
    static QString placeAtOffset(DocumentView* view, Point2D origin)
    {
        CreatePointDialog dialog(view);
        if (!confirmed(dialog))
            return {};
        QString refusal;
        // The piece is looked up where the offset starts, not where the point will land. If there
        // is none, the command gets neither a piece nor a place to measure from.
        const auto from = view->scene()->pick(origin, view->pickTolerance());
        if (const auto piece = from->piece())
            push(view, pointCommand(view, origin + dialog.offset(), piece, from, &refusal));
        else
            pushAndShow(view, pointCommand(view, origin + dialog.offset(), nullptr, nullptr, &refusal));
        return refusal;
    }

    // Exists from a plain press until the release or stop(). A release without it places nothing.
    Preview<RectItem> m_marker;
};

ORVEL_REGISTER_TOOL(ToolCreatePoint, "point", ":/images/tool_point.png");

} // namespace
} // namespace OrvelSystem
