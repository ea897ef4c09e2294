// Decides which tool gets a view's input: the one the user chose, or one that is borrowed while its hot keys are held.
// It also keeps that tool's idea of the keyboard true, although releases may happen in other windows.
#pragma once

#include "mainstay/AbstractTool.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

namespace OrvelSystem {

class ToolSwitch : public QObject
{
    Q_OBJECT

public:
    ToolSwitch();

    /// Stops the tool chosen before and starts this one. Null chooses none.
    void choose(std::shared_ptr<AbstractTool> tool);
    AbstractTool* chosen() const { return m_chosen.get(); }
    /// The borrowed tool if there is one, else the chosen one.
    AbstractTool* active() const { return m_borrowed ? m_borrowed.get() : m_chosen.get(); }

    /// Modifiers alone never borrow a tool: the chosen one needs those itself.
    static bool canBeBorrowed(const AbstractTool& tool);
    /// Lets the tool be borrowed by its hot keys, if it can be.
    void offer(std::shared_ptr<AbstractTool> tool);

    /// Abandons the operation under way. The choice stays.
    void stop();

    /// Lets the active tool, if any, handle a mouse event. Key changes wait until it has returned from its dialogs.
    void use(const std::function<void(AbstractTool&)>& handler);
    /// Returns whether the key was used, by a tool or to borrow one. Escape stops the tool unless it wants the key.
    bool pressKey(unsigned key);

signals:
    void cursorChanged(const OrvelSystem::AbstractTool& tool);
    void stopped();

private:
    void runHandler(const std::function<void(AbstractTool&)>& handler);
    void catchUpWithReleases();
    void catchUpWithModifiers();
    void updateLoan();
    std::shared_ptr<AbstractTool> toolForHeldKeys() const;
    void refreshCursor();

    std::shared_ptr<AbstractTool> m_chosen;
    std::shared_ptr<AbstractTool> m_borrowed;
    std::vector<std::shared_ptr<AbstractTool>> m_offered;
    QSet<unsigned> m_heldKeys;    ///< Those that the tools have been told of.
    QSet<unsigned> m_claimedKeys; ///< Those of them that a tool used, and that therefore borrow nothing.
    int m_handlersRunning = 0;
};

} // namespace OrvelSystem
