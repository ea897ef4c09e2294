/*
 * Routes a view's keys and mouse events to the active tool, and swaps tools as hot keys go down
 * and up. pressKey() and use() run the tool through runHandler(); then catchUpWithReleases()
 * compares m_heldKeys with the keyboard, reports releases and lets updateLoan() begin or end a
 * loan. While a handler is running that step is put off, so a key release in a dialog does not
 * swap the tool beneath it.
 */
#include "mainstay/ToolSwitch.h"

#include "mainstay/KeyboardMonitor.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <array>

namespace OrvelSystem {
namespace {

constexpr std::array kModifiers{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt};

bool isModifier(Qt::Key key)
{
    return std::ranges::find(kModifiers, key) != kModifiers.end();
}

} // namespace

ToolSwitch::ToolSwitch()
{
    connect(KeyboardMonitor::instance(), &KeyboardMonitor::keyChanged, this, &ToolSwitch::catchUpWithReleases);
}

void ToolSwitch::choose(std::shared_ptr<AbstractTool> tool)
{
    stop();
    m_borrowed.reset();
    // With the held keys forgotten, catchUpWithModifiers() reports a modifier that is still down
    // to the new tool.
    m_heldKeys.clear();
    m_claimedKeys.clear();
    m_chosen = std::move(tool);
    if (m_chosen)
        m_chosen->start();
    refreshCursor();
}

bool ToolSwitch::canBeBorrowed(const AbstractTool& tool)
{
    // all_of is true for an empty list, so a tool without hot keys is refused too; in
    // toolForHeldKeys() it would match at any time.
    return !std::ranges::all_of(tool.hotkey(), isModifier);
}

void ToolSwitch::offer(std::shared_ptr<AbstractTool> tool)
{
    if (canBeBorrowed(*tool))
        m_offered.push_back(std::move(tool));
}

void ToolSwitch::stop()
{
    for (const auto& tool : {m_borrowed, m_chosen}) {
        if (tool)
            tool->stop();
    }
    refreshCursor();
    emit stopped();
}

void ToolSwitch::use(const std::function<void(AbstractTool&)>& handler)
{
    catchUpWithModifiers();
    runHandler(handler);
    catchUpWithReleases();
}

void ToolSwitch::runHandler(const std::function<void(AbstractTool&)>& handler)
{
    // Shared, because another tool may be chosen while this one shows a dialog.
    if (const auto tool = m_borrowed ? m_borrowed : m_chosen) {
        const QScopedValueRollback running(m_handlersRunning, m_handlersRunning + 1);
        handler(*tool);
    }
}

bool ToolSwitch::pressKey(unsigned key)
{
    m_heldKeys.insert(key);
    const AbstractTool* before = active();
    bool used = false;
    runHandler([&](AbstractTool& tool) { used = tool.onKeyChanged(true, key); });
    if (!used && key == Qt::Key_Escape) {
        stop();
        used = true;
    }
    // Claimed before the catch-up, because updateLoan() must already see that this key borrows
    // nothing.
    if (used)
        m_claimedKeys.insert(key);
    catchUpWithReleases();
    return used || active() != before;
}

void ToolSwitch::catchUpWithReleases()
{
    if (m_handlersRunning > 0)
        return;
    // values() returns a copy, so keys can be removed from the set inside the loop.
    for (const unsigned key : m_heldKeys.values()) {
        if (KeyboardMonitor::instance()->isKeyPressed(key))
            continue;
        m_heldKeys.remove(key);
        m_claimedKeys.remove(key);
        // Both tools hear of the release, since the press may have gone to the chosen one before
        // the loan began.
        for (const auto& tool : {m_borrowed, m_chosen}) {
            if (tool)
                tool->onKeyChanged(false, key);
        }
    }
    updateLoan();
    refreshCursor();
}

// A modifier may have gone down while the palette or a dialog had the focus.
void ToolSwitch::catchUpWithModifiers()
{
    for (const Qt::Key key : kModifiers) {
        if (KeyboardMonitor::instance()->isKeyPressed(key) && !m_heldKeys.contains(key))
            pressKey(key);
    }
}

void ToolSwitch::updateLoan()
{
    // A loan outlasts its keys while the borrowed tool is running, and none begins while the
    // chosen one is.
    if (active() && active()->running())
        return;
    auto wanted = toolForHeldKeys();
    if (wanted == m_borrowed)
        return;
    if (m_borrowed)
        m_borrowed->stop();
    m_borrowed = std::move(wanted);
    if (m_borrowed)
        m_borrowed->start();
}

// Control and Space must win over Space alone, so the longest combination counts.
std::shared_ptr<AbstractTool> ToolSwitch::toolForHeldKeys() const
{
    const auto isFreeAndHeld = [this](Qt::Key key) {
        // A claimed modifier still counts, so a tool that uses Control does not block Control and
        // Space; a claimed Space does.
        return m_heldKeys.contains(key) && (isModifier(key) || !m_claimedKeys.contains(key));
    };
    std::shared_ptr<AbstractTool> best;
    for (const auto& tool : m_offered) {
        // Among combinations of equal length the tool offered first wins.
        if (std::ranges::all_of(tool->hotkey(), isFreeAndHeld) &&
            (!best || tool->hotkey().size() > best->hotkey().size()))
            best = tool;
    }
    return best;
}

void ToolSwitch::refreshCursor()
{
    if (active())
        emit cursorChanged(*active());
}

} // namespace OrvelSystem
