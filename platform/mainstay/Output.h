// The two streams of text that leave the plug-ins: the diagnostic log, and the hints for the user.
#pragma once

#include "mainstay/TextLineComposer.h"

#include <QObject>
#include <QString>

namespace OrvelSystem {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };
enum class InfoLevel { Error = 0, Warning = 1, Notice = 2, Hint = 3 };

/// Where the finished lines of the log and of the inline help arrive. The window, a batch run and tests listen here.
class Output : public QObject
{
    Q_OBJECT

public:
    static Output* instance();

signals:
    void logged(OrvelSystem::LogLevel level, const QString& line);
    /// An empty line clears the hint. With 0 seconds it stays until the next one.
    void helpShown(OrvelSystem::InfoLevel level, const QString& line, int displaySeconds);
    /// A line that belongs with what an operation said but is too many for the hint line: the window keeps it with the
    /// messages of the import, where they can be read whole.
    void detailGiven(OrvelSystem::InfoLevel level, const QString& line);
};

/// The composer of the hint line at the bottom of the window.
class InlineHelpComposer : public TextLineComposer<wchar_t>
{
public:
    explicit InlineHelpComposer(InfoLevel level);

    /// How long the next line is shown; 0 is until it is replaced.
    int displaySeconds = 0;

private:
    void processLine(const String& line) override;

    InfoLevel m_level;
};

class InlineHelp : public ComposerHandle<InlineHelpComposer>
{
public:
    static constexpr int kBriefSeconds = 3;

    using ComposerHandle::ComposerHandle;

    /// Makes the next line a passing one: `GetInlineHelp(level).briefly() << text`.
    const InlineHelp& briefly() const;
};

/// `DefaultLogger(LogLevel::Warning) << "Rule" << number << "doesn't exist"`. There is no composer for debugging
/// lines unless the DebugState is active.
ComposerHandle<TextLineComposer<char>> DefaultLogger(LogLevel level);

/// `GetInlineHelp(InfoLevel::Notice) << tr("No piece selected")`.
InlineHelp GetInlineHelp(InfoLevel level);

} // namespace OrvelSystem
