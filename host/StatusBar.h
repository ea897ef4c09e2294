// The bottom of the window: the inline help on the left, the info box and an import's progress on the right.
#pragma once

#include "mainstay/InfoBox.h"
#include "mainstay/Output.h"

#include <QStatusBar>

class QLabel;
class QProgressBar;

namespace OrvelSystem {

class StatusBar : public QStatusBar, public ProgressDisplay
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent);

    void showInfoBox();

    /// Where the window's imports report how far they have come. The importer's count takes the bar most of the way;
    /// the rest is the window's own work of drawing what arrived.
    void setProgress(InfoField field, int percent) override;
    /// The importer has done its part, and the window draws the pieces.
    void showDrawing();
    void hideProgress();

private:
    void showHelp(InfoLevel level, const QString& line, int displaySeconds);
    void showProgress(int value);

    QLabel* m_readOuts;
    QProgressBar* m_progress;
    InfoLevel m_shownLevel = InfoLevel::Hint;
    int m_lastReported = -1;
};

} // namespace OrvelSystem
