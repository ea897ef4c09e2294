// Draws parallels of the selected line on the side that is clicked. With Alt the dialog opens on moving the line
// itself.
#include "tools/drafting/ParallelLinesDialog.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

class ToolParallelLines : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolParallelLines)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Parallel Line"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        bool isLoop = false;
        bool isMovable = false;
        bool isAlone = false;
        // The click is checked before anything is asked. Without a line to work on, the tool ends
        // here and no dialog appears; otherwise the three flags set the dialog up.
        const auto line = ParallelLinesCommand::validateClick(view->document(), view->scene()->currentSelection(),
                                                              snappedPoint(view, event->pos()).point, option(), isLoop,
                                                              isMovable, isAlone);
        if (!line)
            return;

        // The list needs its two entries beforehand, because getMarkPoints() writes into them by
        // reference. If it fails they are removed, so that no mark is shown at a place that was
        // not worked out.
        QList<Point2D> sides(2);
        if (!ParallelLinesCommand::getMarkPoints(line, view->getScale().x, sides[0], sides[1]))
            sides.clear();
        ParallelLinesDialog dialog(isLoop, isMovable, option(), isAlone, view);
        // The command is built only after the dialog is accepted, from the parameters as they
        // stand then.
        if (numberAndExec(view, sides, true, dialog) == QDialog::Accepted)
            push(view, ParallelLinesCommand::create(view->document(), line, dialog.parameters()));
    }

private:
    bool takesOption() const override { return true; }
};

ORVEL_REGISTER_TOOL(ToolParallelLines, "pline", ":/images/tool_parallellines.png");

} // namespace
} // namespace OrvelSystem
