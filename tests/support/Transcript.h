// Keeps what the application tells the user and the log while it lives, for a test to read back.
#pragma once

#include "mainstay/Output.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace OrvelSystem::Testing {

class Transcript : public QObject
{
public:
    Transcript();

    QStringList help;            ///< The lines of the inline help, with the empty ones that clear it.
    QList<InfoLevel> helpLevels; ///< The level of each.
    /// What the hint line of the window shows now: an empty line clears only a line of its own level.
    QString shownHelp;
    QStringList log;
    QList<int> progress; ///< Percentages, as they were reported.

private:
    InfoLevel m_shownLevel = InfoLevel::Hint;
};

} // namespace OrvelSystem::Testing
