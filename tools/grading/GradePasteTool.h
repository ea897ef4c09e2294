// The gesture of the tools that copy grading: one click takes the source, the next pastes it.
// With Shift held the source stays for more pastes.
#pragma once

#include "tools/framework/PatternTool.h"

namespace OrvelSystem {

class GradePasteTool : public PatternTool
{
public:
    using PatternTool::PatternTool;

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override;
    void activeCursor(QCursor& cursor) const override;
    bool onKeyChanged(bool pressed, unsigned key) override;

protected:
    /// Returns whether the pick has become the source. A stop() meanwhile, as during a dialog, leaves scene() null
    /// and the tool waiting for a source.
    virtual bool takeSource(DocumentView* view, const std::shared_ptr<Selection>& pick) = 0;
    /// Null where the target takes nothing, and then why in the refusal, where there is more to say than that.
    virtual QUndoCommand* paste(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& target,
                                QString* refusal) const = 0;

private:
    bool m_multiple = false; ///< Meaningful while there is a source.
};

} // namespace OrvelSystem
