// Mirrors the grading of a point or path about a direction, which is drawn or, with Alt, typed.
#include "garmentry/commands/grading/GradeSymmetryCommand.h"
#include "tools/grading/GradeAxisTool.h"

namespace OrvelSystem {
namespace {

// Supplies the mirror-specific part of an axis tool: the messages and the command built from the
// finished axis. Choosing that direction is left to GradeAxisTool.
class ToolGradeSymmetry : public GradeAxisTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeSymmetry)

public:
    explicit ToolGradeSymmetry(const QString& iconPath) : GradeAxisTool("ToolGradeSymmetry", iconPath) {}

    QString toolTip() const override { return tr("Symmetry Grading"); }

private:
    bool takesOption() const override { return true; }

    QString ungraded() const override { return tr("Nothing to mirror: it has no grading"); }
    QString unchanged() const override
    {
        return tr("Nothing changed: the grading is the same mirrored about that axis");
    }

    // Only the angle of the axis reaches the command, so its position and length do not matter: a
    // line from (0,0) to (10,0) mirrors just like one from (0,50) to (30,50).
    QString apply(const Line2D& axis) override
    {
        QString refusal;
        QUndoCommand* command =
            GradeSymmetryCommand::create(scene()->document(), manipulator(), axis.angle(), &refusal);
        push(scene(), command);
        // Relies on create having run first, as both the command pointer and the refusal text come
        // from it.
        return whyNothing(command, refusal);
    }
};

ORVEL_REGISTER_TOOL(ToolGradeSymmetry, "grsymmetry", ":/images/tool_grsymmetry.png");

} // namespace
} // namespace OrvelSystem
