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

    QStringList help;            ///< The lines of the inline help.
    QList<InfoLevel> helpLevels; ///< The level of each.
    QStringList log;
    QList<int> progress; ///< Percentages, as they were reported.
};

} // namespace OrvelSystem::Testing
