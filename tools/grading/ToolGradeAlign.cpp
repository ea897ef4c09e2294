// Lines up the sizes of a point or path along a drawn direction.
#include "garmentry/commands/grading/GradeAlignCommand.h"
#include "mainstay/OrvelCursor.h"
#include "tools/grading/GradeAxisTool.h"

namespace OrvelSystem {
namespace {

// Supplies the texts and the command; the base class picks the subject and follows the axis.
class ToolGradeAlign : public GradeAxisTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeAlign)

public:
    explicit ToolGradeAlign(const QString& iconPath) : GradeAxisTool("ToolGradeAlign", iconPath) {}

    QString toolTip() const override { return tr("Align Grading"); }
    void activeCursor(QCursor& cursor) const override { cursor = OrvelCursor::ufo(); }

private:
    QString ungraded() const override { return tr("Nothing to align: it has no grading"); }
    QString unchanged() const override { return tr("Nothing changed: the grading lies along that direction already"); }

    // Takes only the angle of the axis, so a short and a long line in the same direction give the
    // same result. A refusal from the command goes before the general text of unchanged().
    QString apply(const Line2D& axis) override
    {
        QString refusal;
        QUndoCommand* command = GradeAlignCommand::create(scene()->document(), manipulator(), axis.angle(), &refusal);
        push(scene(), command);
        // The command was handed over by the push, so here it serves only to tell null from not
        // null.
        return whyNothing(command, refusal);
    }
};

ORVEL_REGISTER_TOOL(ToolGradeAlign, "gralign", ":/images/tool_gralign.png");

} // namespace
} // namespace OrvelSystem
