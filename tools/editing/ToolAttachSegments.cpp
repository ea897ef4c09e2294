// Makes one segment of those that meet at the click.
#include "garmentry/commands/editing/AttachSegmentsCommand.h"
#include "tools/editing/SnappedPick.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

// One press does everything, and nothing is kept for the next.
class ToolAttachSegments : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolAttachSegments)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Attach Segments"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        // The pick is made again at the snapped point, because segments meet at a point that the
        // mouse seldom hits exactly. The kind of snap is not looked at: create() gets whatever is
        // picked there.
        if (acceptLeftPress(event))
            push(view, AttachSegmentsCommand::create(view->document(),
                                                     pickAtPlace(view, snappedPoint(view, event->pos()).point)));
    }

    void mouseReleaseEvent(DocumentView* /*view*/, QMouseEvent* event) override { acceptLeftRelease(event); }
};

ORVEL_REGISTER_TOOL(ToolAttachSegments, "attach", ":/images/tool_attachsegments.png");

} // namespace
} // namespace OrvelSystem
