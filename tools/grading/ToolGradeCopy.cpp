// Copies the grading of one point onto others, in the way that a dialog asks for.
#include "garmentry/commands/grading/GradeCopyCommand.h"
#include "tools/framework/DialogFields.h"
#include "tools/grading/GradePasteTool.h"
#include "ui_CopyPasteGrading.h"

#include <QButtonGroup>

namespace OrvelSystem {
namespace {

// Collects how the grading is to be copied. Nothing is checked here; the tool reads param() once
// the dialog is confirmed.
class CopyGradingDialog : public FormDialog<Ui::CopyPasteGrading>
{
public:
    explicit CopyGradingDialog(QWidget* parent) : FormDialog(parent)
    {
        // They share their parent with the choice of axes, but are a choice of their own.
        auto* replaceOrAdd = new QButtonGroup(this);
        replaceOrAdd->addButton(checkReplace);
        replaceOrAdd->addButton(checkAdd);
        // Starts at zero, so that confirming without typing turns nothing.
        setUpAngleField(editRotation, 0.0);
        focusAndSelect(editRotation);
    }

    GradeCopyCommand::Param param() const
    {
        // Each axis is copied unless the other one is chosen alone. With neither "only" button
        // checked both are true; with checkX checked, copyX is true and copyY false.
        return {.replace = checkReplace->isChecked(),
                .copyX = !checkY->isChecked(),
                .copyY = !checkX->isChecked(),
                .perpendicular = checkPerpendicular->isChecked(),
                .symmetryX = checkSymX->isChecked(),
                .symmetryY = checkSymY->isChecked(),
                .rotation = angleOf(editRotation)};
    }
};

// Asks once, when the source is taken, and applies the same answers to each paste until the tool
// stops.
class ToolGradeCopy : public GradePasteTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeCopy)

public:
    using GradePasteTool::GradePasteTool;

    QString toolTip() const override { return tr("Copy/Paste Grading"); }

    void stop() override
    {
        m_source.reset();
        GradePasteTool::stop();
    }

private:
    bool takeSource(DocumentView* view, const std::shared_ptr<Selection>& pick) override
    {
        // An unsuitable pick is turned down before any dialog opens.
        if (!GradeCopyCommand::isValidSource(pick))
            return false;
        CopyGradingDialog dialog(view);
        // The tool can be stopped while the dialog is open, which leaves scene() null. Even a
        // confirmed dialog then takes no source.
        if (!confirmed(dialog) || !scene())
            return false;
        // Source and parameters are stored together and only after the confirmation, so a
        // cancelled dialog leaves neither half set.
        m_source = pick;
        m_param = dialog.param();
        return true;
    }

    QUndoCommand* paste(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& target,
                        QString* refusal) const override
    {
        return GradeCopyCommand::create(document, m_source, target, m_param, refusal);
    }

    std::shared_ptr<Selection> m_source;
    // Belongs to m_source and means nothing without it.
    GradeCopyCommand::Param m_param;
};

ORVEL_REGISTER_TOOL(ToolGradeCopy, "grcopy", ":/images/tool_grcopy.png");

} // namespace
} // namespace OrvelSystem
