/*
 * Enters each window in the application's list for its lifetime and passes progress to the newest
 * one.
 */
#include "mainstay/OrvelMainWindow.h"

#include "mainstay/OrvelApplication.h"

namespace OrvelSystem {

OrvelMainWindow::OrvelMainWindow()
{
    // The application object must exist before the first window and outlive the last, since the
    // destructor uses it too.
    OrvelApplication::instance()->m_windows.append(this);
}

OrvelMainWindow::~OrvelMainWindow()
{
    OrvelApplication::instance()->m_windows.removeOne(this);
}

ProgressDisplay* OrvelMainWindow::progressDisplay()
{
    return GetInfoBox();
}

void reportProgress(int percent)
{
    if (OrvelMainWindow* window = OrvelApplication::instance()->mainWindow())
        window->progressDisplay()->setProgress(InfoField::Progress, percent);
}

} // namespace OrvelSystem
