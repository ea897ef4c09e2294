/*
 * Turns finished lines of text into the signals of the one Output object. Each level has its own
 * composer, built on first use and kept, so a handle only points at it. When a `<<` expression
 * ends, endLine() calls processLine(), which emits logged or helpShown.
 */
#include "mainstay/Output.h"

#include "mainstay/DebugState.h"

#include <array>

namespace OrvelSystem {
namespace {

class LogComposer : public TextLineComposer<char>
{
public:
    explicit LogComposer(LogLevel level) : m_level(level) {}

private:
    void processLine(const String& line) override
    {
        emit Output::instance()->logged(m_level, QString::fromStdString(line));
    }

    LogLevel m_level;
};

} // namespace

Output* Output::instance()
{
    static Output output;
    return &output;
}

InlineHelpComposer::InlineHelpComposer(InfoLevel level) : m_level(level) {}

void InlineHelpComposer::processLine(const String& line)
{
    // The exchange takes the time for this one line and leaves 0, so a later line without
    // briefly() stays until it is replaced.
    emit Output::instance()->helpShown(m_level, QString::fromStdWString(line), std::exchange(displaySeconds, 0));
}

const InlineHelp& InlineHelp::briefly() const
{
    if (*this)
        get()->displaySeconds = kBriefSeconds;
    return *this;
}

ComposerHandle<TextLineComposer<char>> DefaultLogger(LogLevel level)
{
    // The level is the index, so the order must be that of LogLevel: Warning is 2 and picks the
    // third.
    static std::array composers{LogComposer(LogLevel::Debug), LogComposer(LogLevel::Info),
                                LogComposer(LogLevel::Warning), LogComposer(LogLevel::Error)};
    const bool wanted = level != LogLevel::Debug || DebugState::instance()->isActive();
    return ComposerHandle<TextLineComposer<char>>(wanted ? &composers.at(static_cast<size_t>(level)) : nullptr);
}

InlineHelp GetInlineHelp(InfoLevel level)
{
    static std::array composers{InlineHelpComposer(InfoLevel::Error), InlineHelpComposer(InfoLevel::Warning),
                                InlineHelpComposer(InfoLevel::Notice), InlineHelpComposer(InfoLevel::Hint)};
    return InlineHelp(&composers.at(static_cast<size_t>(level)));
}

} // namespace OrvelSystem
