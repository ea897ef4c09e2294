// Recomputes the grading along a clicked path from that of its ends.
#include "garmentry/commands/grading/GradeSmoothCommand.h"
#include "garmentry/scene/PatternSelection.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"
#include "tools/grading/AxisChoice.h"
#include "ui_SmoothGrading.h"

namespace OrvelSystem {
namespace {

// Collects the smoothing options for one clicked path and turns the checked buttons into arguments
// for GradeSmoothCommand. The tool's press handler first finds out whether perpendicular smoothing
// is allowed, then shows this dialog and reads its accessors once the user has confirmed.
class SmoothGradingDialog : public FormDialog<Ui::SmoothGrading>
{
public:
    SmoothGradingDialog(bool perpendicularAllowed, QWidget* parent)
        : FormDialog(parent), m_perpendicularAllowed(perpendicularAllowed)
    {
        loadPreviousState();
        // Called directly because the signals are connected only below, so buttons restored by
        // loadPreviousState would not trigger it.
        updateCheckStates();
        // These two buttons are enough, since the states depend on no others. The toggled signal
        // also fires on unchecking, so moving to another algorithm updates them too.
        for (const QRadioButton* choice : {checkProgressive, checkXY})
            connect(choice, &QRadioButton::toggled, this, &SmoothGradingDialog::updateCheckStates);
    }

    GradeSmoothCommand::Algorithm algorithm() const
    {
        using enum GradeSmoothCommand::Algorithm;
        // Progressive is the fallback: it results whenever neither of the other two buttons is
        // checked.
        return checkKeepAngles->isChecked()   ? KeepAngles
               : checkDistribute->isChecked() ? EnclosingRectangle
                                              : Progressive;
    }

    GradeSmoothCommand::Axis axis() const { return chosenAxis(*this); }
    bool keepOther() const { return checkOtherAxis->isChecked(); }
    bool perpendicular() const { return checkPerpendicular->isChecked(); }

private:
    void updateCheckStates()
    {
        // Progressive with a single axis offers this option, Progressive with XY does not, and
        // Keep Angles disables both this and the perpendicular option.
        setAvailable(checkOtherAxis, checkProgressive->isChecked() && !checkXY->isChecked());
        setAvailable(checkPerpendicular, checkProgressive->isChecked() && m_perpendicularAllowed);
    }

    // Fixed for the dialog's lifetime by the click that opened it.
    bool m_perpendicularAllowed;
};

class ToolGradeSmooth : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeSmooth)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Smooth Path Grading"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const auto pick = view->pick(event->pos());
        bool perpendicularAllowed = false;
        // Besides judging the click, this sets perpendicularAllowed, so it has to run before the
        // dialog is built.
        if (!GradeSmoothCommand::isValidClick(pick, perpendicularAllowed)) {
            // A straight segment between two points takes its grading from them already.
            if (PatternSelection::of(pick).kind() == Selection::Kind::Edge)
                say(InfoLevel::Notice,
                    tr("Nothing to smooth: the segment is straight, with no points between its ends"));
            return;
        }
        // A local object that outlives confirmed(), so its choices can still be read for the
        // command below.
        SmoothGradingDialog dialog(perpendicularAllowed, view);
        if (!confirmed(dialog))
            return;
        QString refusal;
        push(view, GradeSmoothCommand::create(view->document(), pick, dialog.algorithm(), dialog.axis(),
                                              dialog.keepOther(), dialog.perpendicular(), &refusal));
        // Runs after every attempt, so refusal stays empty unless create filled it in.
        sayWhy(refusal);
    }
};

ORVEL_REGISTER_TOOL(ToolGradeSmooth, "grsmooth", ":/images/tool_grsmooth.png");

} // namespace
} // namespace OrvelSystem
