// Spreads the grading of two clicked points over the points between them. With Alt, one click takes a whole path.
#include "garmentry/commands/grading/GradeDistributeCommand.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"
#include "tools/grading/AxisChoice.h"
#include "ui_DistributeGrading.h"

namespace OrvelSystem {
namespace {

class DistributeGradingDialog : public FormDialog<Ui::DistributeGrading>
{
public:
    explicit DistributeGradingDialog(QWidget* parent) : FormDialog(parent)
    {
        loadPreviousState();
        // The signal is connected only after this, so the restored choice has to be applied by
        // hand.
        updateCheckStates();
        connect(checkXY, &QRadioButton::toggled, this, &DistributeGradingDialog::updateCheckStates);
    }

    GradeDistributeCommand::Axis axis() const { return chosenAxis(*this); }
    bool keepOther() const { return checkOtherAxis->isChecked(); }

private:
    // With both axes chosen there is no other axis left to keep.
    void updateCheckStates() { setAvailable(checkOtherAxis, !checkXY->isChecked()); }
};

// Gathers clicks in m_data until the run is complete, then asks for the axes and pushes one
// command.
class ToolGradeDistribute : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeDistribute)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Distribute Grading"); }

    void stop() override
    {
        m_data.reset();
        PatternTool::stop();
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        // After a first point that is not yet enough, the tool waits for the next click with
        // m_data kept.
        if (!completesRun(view->pick(event->pos())))
            return;
        DistributeGradingDialog dialog(view);
        QString refusal;
        if (confirmed(dialog))
            push(view,
                 GradeDistributeCommand::create(view->document(), m_data, dialog.axis(), dialog.keepOther(), &refusal));
        // Also reached when the dialog is cancelled, so the next click starts a new run. It must
        // come after the command is created, as it drops m_data.
        stop();
        sayWhy(refusal);
    }

private:
    // The mode can change only before the first click, so that one run does not mix the two ways
    // of picking.
    bool takesOption() const override { return !underWay(); }
    bool underWay() const override { return m_data != nullptr; }

    bool completesRun(const std::shared_ptr<Selection>& pick)
    {
        // Ordinary clicks share m_data from one call to the next, and the run is complete from
        // kComplete upwards.
        if (!option())
            return GradeDistributeCommand::validateClick(pick, m_data) >= GradeDistributeCommand::kComplete;
        // With the option a single pick gives the whole run or, if unsuitable, null.
        m_data = GradeDistributeCommand::validForExpressMode(pick);
        return underWay();
    }

    std::shared_ptr<GradeDistributeCommand::DistributionData> m_data;
};

ORVEL_REGISTER_TOOL(ToolGradeDistribute, "grdistribute", ":/images/tool_grdistribute.png");

} // namespace
} // namespace OrvelSystem
