// The developers' switch: while it is active, the log is verbose and a click shows what it picked.
// It starts active when the environment variable ORVEL_DEBUG is set.
#pragma once

namespace OrvelSystem {

class DebugState
{
public:
    static DebugState* instance();

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

private:
    DebugState();

    bool m_active;
};

} // namespace OrvelSystem
