// Straightens a line between two of its places, given by a drag or by two clicks.
#include "garmentry/commands/editing/AlignmentCommand.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

// The preview line is the whole state: the tool is under way as long as the line exists. A press
// begins it, mouse moves set its end, and either a release after a drag or a second press carries
// out the alignment and stops the tool.
class ToolAlignSegmentPoints : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolAlignSegmentPoints)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Align Points"); }

    void stop() override
    {
        m_segmentLine.reset();
        PatternTool::stop();
        GetInfoBox()->clear(InfoField::DeltaX | InfoField::DeltaY);
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        const SnapResult snap = snappedPoint(view, event->pos(), kDrawnPlaces);
        if (snap.kind == 0)
            return;
        if (!underWay()) {
            m_segmentLine.begin(scene(), snap.point, cosmeticPen(Qt::black, Qt::DashLine));
            showExtent();
        } else if (m_segmentLine.hasLength()) {
            // The end used is the one the last mouse move set. A second press while the line has
            // no length does nothing, and the line stays.
            doAlignment(view);
            stop();
        }
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!underWay() || !worksIn(view)) {
            PatternTool::mouseMoveEvent(view, event);
            return;
        }
        event->accept();
        const Point2D start = m_segmentLine.start();
        // With Shift the end keeps to a rounded direction from the start and does not snap;
        // otherwise it snaps, also to a perpendicular from the start.
        m_segmentLine.setEnd(hasShift(event)
                                 ? roundedDirection(view->scenePoint(event->pos()), start)
                                 : snappedPoint(view, event->pos(), start, kDrawnPlaces | Snap::kPerpendicular).point);
        showExtent();
    }

    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override
    {
        // The release of a plain click finds a line without length and leaves it under way, which
        // is what makes the two-click way possible.
        if (!underWay() || !worksIn(view) || !acceptLeftRelease(event) || !m_segmentLine.hasLength())
            return;
        // A drag let go away from any drawn place aligns nothing, yet the line is still dropped.
        if (snappedPoint(view, event->pos(), kDrawnPlaces).kind != 0)
            doAlignment(view);
        stop();
    }

private:
    static constexpr unsigned kDrawnPlaces = ~Snap::kConstructed;

    bool underWay() const override { return bool(m_segmentLine); }

    void showExtent() const
    {
        showLength(InfoField::DeltaX, m_segmentLine.vector().x);
        showLength(InfoField::DeltaY, m_segmentLine.vector().y);
    }

    void doAlignment(DocumentView* view) const
    {
        const Point2D end = m_segmentLine.end();
        // Picked at the line's end in the scene, since snapping or rounding may have put it away
        // from the mouse.
        const auto pick = scene()->pick(end, view->pickTolerance());
        push(view, AlignmentCommand::create(true, view->document(), pick, {m_segmentLine.start(), end}, end));
    }

    PreviewLine m_segmentLine;
};

ORVEL_REGISTER_TOOL(ToolAlignSegmentPoints, "align", ":/images/tool_alignpoints.png");

} // namespace
} // namespace OrvelSystem
