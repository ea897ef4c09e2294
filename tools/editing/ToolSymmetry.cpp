// Mirrors the selection about an axis, showing it live.
#include "garmentry/commands/InteractiveTransformer.h"
#include "mainstay/OrvelCursor.h"
#include "tools/framework/AxisTool.h"

#include <optional>

namespace OrvelSystem {
namespace {

// Aiming and applying both use mirrorAbout(). During aiming one transformer follows the pointer;
// apply() replaces it with a fresh one, whose end() gives the command.
class ToolSymmetry : public AxisTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolSymmetry)

public:
    explicit ToolSymmetry(const QString& iconPath) : AxisTool("ToolSymmetry", Snap::kAllButGrid, iconPath) {}

    QString toolTip() const override { return tr("Symmetry"); }

    void stop() override
    {
        m_transformer.reset();
        // The next aiming must measure its opening from its own first end, not from this one.
        m_firstEnd.reset();
        AxisTool::stop();
    }

    void activeCursor(QCursor& cursor) const override
    {
        if (underWay())
            cursor = OrvelCursor::cross();
        else
            AxisTool::activeCursor(cursor);
    }

private:
    bool takesOption() const override { return true; }

    void stretch(DocumentView* view, const QMouseEvent* event) override
    {
        setAxisEnd(snappedPoint(view, event->pos(), Snap::kAllButGrid).point);
    }

    void doInteractive(DocumentView* view, const QMouseEvent* event) override
    {
        const Point2D start = axisLine().start();
        // The reference end is taken once and then kept while the axis turns. It is taken again as
        // long as it coincides with the start, since such a point gives no direction to count
        // from.
        if (!m_firstEnd || m_firstEnd->equals(start))
            m_firstEnd = axisLine().end();
        // Shift rounds the direction of the raw pointer and skips snapping; otherwise the pointer
        // is snapped first and then rounded relative to the first end.
        const Point2D end =
            hasShift(event)
                ? roundedDirection(view->scenePoint(event->pos()), start)
                : roundedToGridChord(snappedPoint(view, event->pos(), Snap::kAllButGrid).point, start, *m_firstEnd);
        setAxisEnd(end);
        // With both ends in one place there is no axis to mirror about, so the preview and the
        // shown opening stay as they were.
        if (axisLine().hasLength()) {
            mirrorAbout(start, end);
            showLength(InfoField::Opening, withoutNoise(end.distance(*m_firstEnd)));
        }
    }

    QString apply(const Line2D& axis) override
    {
        // mirrorAbout() hands over the start only when it creates the transformer, so a preview
        // begun at another start cannot serve for this axis.
        m_transformer.reset();
        const auto [first, second] = axis.anchors();
        mirrorAbout(first, second);
        QString refusal;
        push(scene(), m_transformer->end(&refusal));
        return refusal;
    }

    void mirrorAbout(Point2D start, Point2D end)
    {
        if (!m_transformer) {
            m_transformer.emplace(*scene(), nullptr);
            m_transformer->beginSymmetry(start);
        }
        // The offset is the vector from start to end, which gives the axis its direction.
        m_transformer->setOffset(end - start);
    }

    std::optional<Point2D> m_firstEnd; ///< Where the axis ended when the aiming began; openings count from here.
    std::optional<InteractiveTransformer> m_transformer;
};

ORVEL_REGISTER_TOOL(ToolSymmetry, "symmetry", ":/images/tool_symmetry.png");

} // namespace
} // namespace OrvelSystem
