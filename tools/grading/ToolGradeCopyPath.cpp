// Copies the grading along one path onto others.
#include "garmentry/commands/grading/GradeCopyPathCommand.h"
#include "tools/grading/GradePasteTool.h"

namespace OrvelSystem {
namespace {

// Takes its source without a dialog, so a click on a suitable path is enough to go on to pasting.
class ToolGradeCopyPath : public GradePasteTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeCopyPath)

public:
    using GradePasteTool::GradePasteTool;

    QString toolTip() const override { return tr("Copy/Paste Path Grading"); }

    void stop() override
    {
        m_sourceInfo.reset();
        GradePasteTool::stop();
    }

private:
    bool takeSource(DocumentView* /*view*/, const std::shared_ptr<Selection>& pick) override
    {
        // The check returns the data that the paste needs, not a mere yes or no. Null means that
        // the pick is no source, and the next click tries again.
        m_sourceInfo = GradeCopyPathCommand::isValidSource(pick);
        return m_sourceInfo != nullptr;
    }

    QUndoCommand* paste(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& target,
                        QString* refusal) const override
    {
        return GradeCopyPathCommand::create(document, m_sourceInfo, target, refusal);
    }

    // Stays for repeated pastes and is dropped by stop().
    std::shared_ptr<GradeCopyPathCommand::SourceInfo> m_sourceInfo;
};

ORVEL_REGISTER_TOOL(ToolGradeCopyPath, "grcopypath", ":/images/tool_grcopypath.png");

} // namespace
} // namespace OrvelSystem
