// Bends a segment into a curve by dragging it.
#include "garmentry/commands/drafting/CreateCurveHelper.h"
#include "mainstay/Output.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

// m_helper exists exactly while a drag is under way: the press creates it, each move feeds it an
// offset, and the release takes the command from it. The moves and the release do nothing without
// it or in another view.
class ToolCreateCurve : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolCreateCurve)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Curve"); }

    /// A read-out of a curve that is not being drawn would mislead.
    void stop() override
    {
        m_helper.reset();
        GetInfoBox()->clear(InfoField::CurveLength | InfoField::CurveDepth);
        PatternTool::stop();
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        workIn(view);
        m_lastPoint = view->scenePoint(event->pos());
        // The helper must exist before begin() can test the click; if that fails, stop() discards
        // it again.
        m_helper.emplace(*scene());
        if (m_helper->begin(view->pick(event->pos()))) {
            showCurve(0.0, 0.0);
            event->accept();
        } else {
            stop();
            say(InfoLevel::Warning, tr("No line segment at the click"));
        }
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!m_helper || !worksIn(view))
            return;
        ensureVisible(view, event);
        // Measured from m_lastPoint, which advances by the rounded offset only. If a grid of 1
        // rounds to the nearest step, two moves of 0.4 give 0 and then 1, as the second is
        // measured as 0.8.
        const Point2D offset = roundedToGrid(view->scenePoint(event->pos()) - m_lastPoint);
        double length = 0.0;
        double depth = 0.0;
        m_helper->addOffset(offset, length, depth);
        m_lastPoint += offset;
        showCurve(length, withoutNoise(depth));
        event->accept();
    }

    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!m_helper || !worksIn(view))
            return;
        QString refusal;
        // The command must be taken before stop(), which destroys the helper. The refusal is held
        // in a local string, so it can be said afterwards.
        push(view, m_helper->end(&refusal));
        stop();
        sayWhy(refusal);
        event->accept();
    }

private:
    bool underWay() const override { return m_helper.has_value(); }

    static void showCurve(double length, double depth)
    {
        showLength(InfoField::CurveLength, length);
        showLength(InfoField::CurveDepth, depth);
    }

    std::optional<CreateCurveHelper> m_helper;
    /// The press, plus every offset handed on so far: what the grid rounded away is made up later.
    Point2D m_lastPoint;
};

ORVEL_REGISTER_TOOL(ToolCreateCurve, "curve", ":/images/tool_curve.png");

} // namespace
} // namespace OrvelSystem
