// The bottom of the window: the inline help on the left, the info box and an import's progress on the right.
#pragma once

#include "mainstay/Output.h"

#include <QStatusBar>

class QLabel;
class QProgressBar;

namespace OrvelSystem {

class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent);

    void showInfoBox();

private:
    void showHelp(InfoLevel level, const QString& line, int displaySeconds);

    QLabel* m_readOuts;
    QProgressBar* m_progress;
    InfoLevel m_shownLevel = InfoLevel::Hint;
};

} // namespace OrvelSystem
