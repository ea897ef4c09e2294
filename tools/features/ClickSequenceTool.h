// A tool whose clicks its command judges and gathers one by one. The cursor tells how many have been taken.
#pragma once

#include "mainstay/OrvelCursor.h"
#include "tools/framework/PatternTool.h"

#include <memory>

namespace OrvelSystem {

template <class Data>
class ClickSequenceTool : public PatternTool
{
public:
    using PatternTool::PatternTool;

    void stop() override
    {
        m_state = 0;
        m_data.reset();
        PatternTool::stop();
    }

    void activeCursor(QCursor& cursor) const override
    {
        if (m_state == 2)
            cursor = OrvelCursor::target();
        else
            PatternTool::activeCursor(cursor);
    }

protected:
    bool underWay() const override { return m_state > 0; }

    /// Hands the command's record to validateClick(record), and keeps the count of clicks that this gives. Gives the
    /// record once the count is complete, and null until then.
    std::shared_ptr<Data> gather(int complete, auto validateClick)
    {
        m_state = validateClick(m_data);
        return m_state == complete ? m_data : nullptr;
    }

private:
    int m_state = 0;
    std::shared_ptr<Data> m_data;
};

} // namespace OrvelSystem
