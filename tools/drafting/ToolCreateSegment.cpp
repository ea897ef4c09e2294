// Draws a straight segment by a drag or two clicks, or with Alt by its measures.
#include "garmentry/commands/drafting/AddSegmentCommand.h"
#include "tools/drafting/GetOffsetDialog.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

class ToolCreateSegment : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolCreateSegment)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Segment"); }

    void stop() override
    {
        m_line.reset();
        m_view.clear();
        PatternTool::stop();
        GetInfoBox()->clear(kOffsetFields);
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (option()) {
            event->accept();
            const QString refusal = drawByMeasures(view, event->pos());
            stop();
            sayWhy(refusal);
        } else if (acceptLeftPress(event)) {
            workIn(view);
            if (m_line)
                finish(view, event);
            else
                begin(view, event->pos());
        }
    }

    void mouseDoubleClickEvent(DocumentView* view, QMouseEvent* event) override { mousePressEvent(view, event); }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!m_line || !worksIn(view)) {
            PatternTool::mouseMoveEvent(view, event);
            return;
        }
        ensureVisible(view, event);
        m_lastPosition = event->pos();
        // The first point is snapped before the end, so that the label is the end's.
        const Point2D offGrid = startOffGrid();
        setEnd(onGridSteps(aim(hasShift(event)), hasShift(event), offGrid));
        event->accept();
    }

    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (m_line && worksIn(view) && acceptLeftRelease(event) && m_line.hasLength())
            finish(view, event);
    }

    bool onKeyChanged(bool pressed, unsigned key) override
    {
        if (key == Qt::Key_Shift && m_line && m_view)
            setEnd(aim(pressed).end);
        return PatternTool::onKeyChanged(pressed, key);
    }

private:
    bool takesOption() const override { return true; }
    bool underWay() const override { return bool(m_line); }

    static bool followsAnAxis(Point2D vector)
    {
        return std::fmod(DocumentView::roundAngle(vector.angle()), 90.0) == 0.0;
    }

    /// Why no segment was drawn, where that can be said.
    static QString createSegment(DocumentView* view, const Segment2D& segment, bool keepDirection)
    {
        QString refusal;
        pushAndShow(view, AddSegmentCommand::create(view->document(), view->filter(), segment, view->pickTolerance(),
                                                    keepDirection, &refusal));
        return refusal;
    }

    void begin(DocumentView* view, QPoint position)
    {
        m_view = view;
        m_lastPosition = position;
        m_line.begin(scene(), snappedPoint(view, position, Snap::kAllButGrid).point,
                     cosmeticPen(DocumentScene::selectionColor()));
        showOffset({});
    }

    void finish(DocumentView* view, const QMouseEvent* event)
    {
        const QString refusal = createSegment(view, m_line.segment(), hasShift(event));
        stop();
        sayWhy(refusal);
    }

    /// Where the pointer puts the end, and whether that is a place of the pattern.
    struct Aim {
        Point2D end;
        bool onPattern = false;
    };

    Aim aim(bool rounded) const
    {
        const SnapResult snap = snappedPoint(m_view, m_lastPosition, m_line.start(), Snap::kAll);
        if (!rounded)
            return {snap.point, snap.kind != 0};
        const Point2D end = roundedDirection(snap.point, m_line.start());
        return {end, snap.kind != 0 && end.equals(snap.point)};
    }

    /// An end that the grid rounded lies whole grid steps from the first point; one on the pattern stays there, so
    /// that it follows that place into every size.
    Point2D onGridSteps(Aim aim, bool rounded, Point2D offGrid) const
    {
        if (aim.onPattern)
            return aim.end;
        if (!rounded)
            return aim.end + offGrid;
        return followsAnAxis(aim.end - m_line.start()) ? roundedToGrid(aim.end) + offGrid : aim.end;
    }

    /// The extents are to be whole grid steps even from a first point that is not on the grid.
    Point2D startOffGrid() const
    {
        if (!gridIsOn())
            return {};
        return m_line.start() -
               roundedToGrid(snappedPoint(m_view, m_view->mapFromScene(m_line.start().toQPointF())).point);
    }

    void setEnd(Point2D end)
    {
        m_line.setEnd(end);
        showOffset(m_line.vector());
    }

    QString drawByMeasures(DocumentView* view, QPoint position)
    {
        GetOffsetDialog dialog(tr("Draw Segment"), m_line ? m_line.vector() : Point2D(), view);
        if (!confirmed(dialog) || dialog.inputOffset().equals(Point2D::origin()))
            return {};
        const Point2D start = snappedPoint(view, position).point;
        // Typed measures hold, whatever lies within the snap zone of their end.
        return createSegment(view, {start, start + dialog.inputOffset()}, true);
    }

    QPointer<DocumentView> m_view;
    PreviewLine m_line;
    QPoint m_lastPosition;
};

ORVEL_REGISTER_TOOL(ToolCreateSegment, "line", ":/images/tool_segment.png");

} // namespace
} // namespace OrvelSystem
