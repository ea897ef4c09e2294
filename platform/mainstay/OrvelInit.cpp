/*
 * Keeps registered functions sorted by priority and, when a stage is run, calls those that belong
 * to it and puts the others back.
 */
#include "mainstay/OrvelInit.h"

#include <algorithm>
#include <utility>

namespace OrvelSystem {

OrvelInit* OrvelInit::instance()
{
    static OrvelInit init;
    return &init;
}

void OrvelInit::registerRunOnce(std::function<void()> function, RunStage stage, int priority)
{
    // Finds the place behind equal priorities: a new 3 in 5, 3, 1 goes between 3 and 1.
    const auto lower = std::ranges::upper_bound(m_pending, priority, std::greater(), &Entry::priority);
    m_pending.insert(lower, {std::move(function), priority, stage});
}

void OrvelInit::run(RunStage stage)
{
    // The list is emptied first, so a function may register more work without disturbing this
    // loop; that work waits for a later run().
    for (Entry& entry : std::exchange(m_pending, {})) {
        if (entry.stage == stage)
            entry.function();
        else
            registerRunOnce(std::move(entry.function), entry.stage, entry.priority);
    }
}

} // namespace OrvelSystem
