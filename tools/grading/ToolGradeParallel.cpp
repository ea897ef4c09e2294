// Grades a clicked path so that each size runs parallel to the base size.
#include "garmentry/commands/grading/GradeParallelCommand.h"
#include "garmentry/model/Document.h"
#include "tools/framework/PatternTool.h"
#include "tools/grading/ParallelGradingDialog.h"

namespace OrvelSystem {
namespace {

// Does all its work within one press and keeps nothing between clicks, so it needs no stop() of
// its own.
class ToolGradeParallel : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeParallel)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Parallel Grading"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const auto pick = view->pick(event->pos());
        // Tested before the dialog, so that a click beside a suitable path asks nothing.
        if (!GradeParallelCommand::isValidClick(view->document(), pick))
            return;
        ParallelGradingDialog dialog(view->document()->gradingNest(), view);
        // Cancelling leaves the document as it was, since no command exists yet.
        if (!confirmed(dialog))
            return;
        QString refusal;
        // Sizes left unchecked in the dialog are missing from the distances, not passed as zero.
        push(view, GradeParallelCommand::create(view->document(), pick, dialog.distances(),
                                                dialog.calculateExtremities(), &refusal));
        sayWhy(refusal);
    }
};

ORVEL_REGISTER_TOOL(ToolGradeParallel, "grparallel", ":/images/tool_grparallel.png");

} // namespace
} // namespace OrvelSystem
