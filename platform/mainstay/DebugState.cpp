#include "mainstay/DebugState.h"

#include <QtGlobal>

namespace OrvelSystem {

DebugState::DebugState() : m_active(qEnvironmentVariableIsSet("ORVEL_DEBUG")) {}

DebugState* DebugState::instance()
{
    static DebugState state;
    return &state;
}

} // namespace OrvelSystem
