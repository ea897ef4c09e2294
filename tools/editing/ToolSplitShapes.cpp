// Cuts a piece in two along the internal line that is clicked.
#include "garmentry/commands/editing/SplitShapeCommand.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

class ToolSplitShapes : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolSplitShapes)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Split Shapes"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (acceptLeftPress(event))
            push(view, SplitShapeCommand::create(view->document(), view->pick(event->pos())));
    }
};

ORVEL_REGISTER_TOOL(ToolSplitShapes, "split", ":/images/tool_splitshapes.png");

} // namespace
} // namespace OrvelSystem
