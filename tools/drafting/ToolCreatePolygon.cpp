// Draws a new piece corner by corner, one undo step each, until Return.
#include "garmentry/commands/drafting/PointCommands.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

class ToolCreatePolygon : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolCreatePolygon)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Polygon"); }

    void stop() override
    {
        // The band has to be tested before it is reset, since it tells whether a polygon was under
        // way.
        if (m_rubberBand)
            GetInfoBox()->clear(kOffsetFields);
        m_rubberBand.reset();
        m_closingLine.reset();
        m_piece.reset();
        PatternTool::stop();
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        // Undo may have taken the whole polygon back.
        if (m_piece && !view->document()->contains(m_piece))
            stop();
        workIn(view);
        // If the polygon was undone, stop() has just dropped the band, so this same press starts a
        // new one instead of adding a corner to a piece that is gone.
        if (m_rubberBand)
            nextVertex(view, event);
        else
            startPolygon(view, snappedPoint(view, event->pos(), Snap::kAllButGrid).point);
        showOffset({});
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!m_rubberBand || !worksIn(view)) {
            PatternTool::mouseMoveEvent(view, event);
            return;
        }
        m_rubberBand.setEnd(placed(view, event));
        if (m_closingLine)
            m_closingLine.setEnd(m_rubberBand.end());
        showOffset(m_rubberBand.vector());
        event->accept();
    }

    void mouseReleaseEvent(DocumentView* /*view*/, QMouseEvent* event) override
    {
        if (scene())
            event->accept();
    }

    bool onKeyChanged(bool pressed, unsigned key) override
    {
        // Nothing is left to push here, as each corner went into the document at its own click.
        if (pressed && (key == Qt::Key_Return || key == Qt::Key_Enter))
            stop();
        return false;
    }

private:
    bool underWay() const override { return bool(m_rubberBand); }

    /// Only the first corner snaps to the pattern. The grid is laid through it.
    Point2D placed(const DocumentView* view, const QMouseEvent* event) const
    {
        const Point2D pointer = view->scenePoint(event->pos());
        return hasShift(event) ? roundedDirection(pointer, m_rubberBand.start()) : roundedToGrid(pointer, m_gridAnchor);
    }

    void startPolygon(DocumentView* view, Point2D vertex)
    {
        // With a first corner at x = 3 and a grid step of 10, later corners can fall on 13 or 23.
        m_gridAnchor = vertex;
        pushAndShow(view, AddPolygonVertexCommand::create(view->document(), vertex, m_piece));
        goOnFrom(vertex);
    }

    void nextVertex(const DocumentView* view, const QMouseEvent* event)
    {
        // From the third corner on, a click with no distance from the last corner adds nothing.
        if (m_closingLine && !m_rubberBand.hasLength())
            return;
        // Worked out from this event and not from the band's end, so that a press with no move
        // before it counts where it is made.
        const Point2D vertex = placed(view, event);
        // The lattice follows the corners that were put on it, so that a new grid step counts from the last of them.
        if (!hasShift(event) && gridIsOn())
            m_gridAnchor = vertex;
        // At the second corner the band still starts at the first one, which is where the closing
        // line belongs. This has to come before goOnFrom(), which moves that start.
        if (!m_closingLine)
            m_closingLine.begin(scene(), m_rubberBand.start(), cosmeticPen(Qt::gray, Qt::DotLine));
        m_closingLine.setEnd(vertex);
        push(view, AddPolygonVertexCommand::create(view->document(), vertex, m_piece));
        goOnFrom(vertex);
    }

    void goOnFrom(Point2D vertex) { m_rubberBand.begin(scene(), vertex, cosmeticPen(Qt::gray, Qt::DashLine)); }

    PreviewLine m_rubberBand;
    PreviewLine m_closingLine;
    // Empty until the first corner. The tool does not assign it but hands it to the command with
    // each corner, so that they all go to one piece.
    std::shared_ptr<Piece> m_piece;
    Point2D m_gridAnchor;
};

ORVEL_REGISTER_TOOL(ToolCreatePolygon, "polygon", ":/images/tool_polygon.png");

} // namespace
} // namespace OrvelSystem
