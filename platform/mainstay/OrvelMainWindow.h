// What plug-ins know of the host's window: a parent for their dialogs, and the way to the progress display.
// It is the application's main window for as long as it lives.
#pragma once

#include "mainstay/InfoBox.h"

#include <QMainWindow>

namespace OrvelSystem {

class OrvelMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    OrvelMainWindow();
    ~OrvelMainWindow() override;

    virtual ProgressDisplay* progressDisplay();
};

/// Shows how far an import has come on the main window's progress display, if there is a window.
void reportProgress(int percent);

} // namespace OrvelSystem
