// The gesture of the two frame tools: a first pick is held under the pivot marker until a second completes the element.
#pragma once

#include "garmentry/frames/FramesPanel.h"
#include "tools/framework/PatternTool.h"

#include <memory>
#include <optional>

namespace OrvelSystem {

class FrameTool : public PatternTool
{
public:
    using PatternTool::PatternTool;

    void stop() override
    {
        m_firstPick.reset();
        PatternTool::stop();
    }

protected:
    const std::shared_ptr<Selection>& firstPick() const { return m_firstPick; }

    void hold(DocumentView* view, const QMouseEvent* event, std::shared_ptr<Selection> pick)
    {
        createPivot(view->scene(), snappedPoint(view, event->pos()).point);
        m_firstPick = std::move(pick);
    }

    /// Lays the element that is selected in the frames panel anew, or else has a new one described by
    /// ask(), which gives its record or nothing. Then stops.
    template <typename Command, typename Info>
    void complete(DocumentView* view, const std::shared_ptr<Selection>& second, const Info& info,
                  void (FramesPanel::*notify)(), const auto& ask)
    {
        const auto document = view->document();
        const auto first = m_firstPick ? m_firstPick : second;
        bool handled = false;
        if (push(view, Command::applySelected(document, first, second, info, &handled))) {
            if (FramesPanel* panel = FramesPanel::instance())
                (panel->*notify)();
        } else if (const std::optional<Info> described = handled ? std::nullopt : ask()) {
            push(view, Command::create(document, first, second, *described));
        }
        stop();
    }

private:
    std::shared_ptr<Selection> m_firstPick;
};

} // namespace OrvelSystem
