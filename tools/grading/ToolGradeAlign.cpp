// Lines up the sizes of a point or path along a drawn direction.
#include "garmentry/commands/grading/GradeAlignCommand.h"
#include "mainstay/OrvelCursor.h"
#include "tools/grading/GradeAxisTool.h"

namespace OrvelSystem {
namespace {

class ToolGradeAlign : public GradeAxisTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeAlign)

public:
    explicit ToolGradeAlign(const QString& iconPath) : GradeAxisTool("ToolGradeAlign", iconPath) {}

    QString toolTip() const override { return tr("Align Grading"); }
    void activeCursor(QCursor& cursor) const override { cursor = OrvelCursor::ufo(); }

private:
    QString apply(const Line2D& axis) override
    {
        QString refusal;
        push(scene(), GradeAlignCommand::create(scene()->document(), manipulator(), axis.angle(), &refusal));
        return refusal;
    }
};

ORVEL_REGISTER_TOOL(ToolGradeAlign, "gralign", ":/images/tool_gralign.png");

} // namespace
} // namespace OrvelSystem
