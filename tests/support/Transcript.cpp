/*
 * Copies the signals of the shared output and info box into lists; the connections end with this
 * object.
 */
#include "support/Transcript.h"

#include "mainstay/InfoBox.h"

namespace OrvelSystem::Testing {

Transcript::Transcript()
{
    connect(Output::instance(), &Output::helpShown, this, [this](InfoLevel level, const QString& line) {
        // A line that fails this test leaves the shown one standing, but is still recorded below.
        if (!line.isEmpty() || level == m_shownLevel) {
            shownHelp = line;
            m_shownLevel = level;
        }
        help << line;
        helpLevels << level;
    });
    connect(Output::instance(), &Output::logged, this, [this](LogLevel, const QString& line) { log << line; });
    connect(GetInfoBox(), &InfoBox::progressed, this, [this](int percent) { progress << percent; });
}

} // namespace OrvelSystem::Testing
