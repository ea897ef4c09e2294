// Prepares a process that no user sits at, before its application object is made: windows go nowhere,
// and settings to a temporary folder, so that a run neither reads nor changes the user's.
#pragma once

#include <QTemporaryDir>

namespace OrvelSystem {

class Headless
{
public:
    Headless();

private:
    QTemporaryDir m_settingsFolder;
};

} // namespace OrvelSystem
