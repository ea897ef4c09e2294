#include "host/StatusBar.h"

#include "mainstay/InfoBox.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>

namespace OrvelSystem {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), m_readOuts(new QLabel), m_progress(new QProgressBar)
{
    constexpr int kProgressWidth = 160;
    m_readOuts->setObjectName("readOuts");
    m_progress->setFixedWidth(kProgressWidth);
    addPermanentWidget(m_readOuts);
    addPermanentWidget(m_progress);

    connect(Output::instance(), &Output::helpShown, this, &StatusBar::showHelp);
    connect(GetInfoBox(), &InfoBox::changed, this, &StatusBar::showInfoBox);
    showInfoBox();
}

void StatusBar::showInfoBox()
{
    m_readOuts->setText(GetInfoBox()->text());
    const auto percent = GetInfoBox()->value(InfoField::Progress);
    m_progress->setVisible(percent.has_value());
    if (percent && static_cast<int>(*percent) != m_progress->value()) {
        // An import does not return to the event loop, where layout and painting would happen.
        m_progress->setValue(static_cast<int>(*percent));
        layout()->activate();
        repaint();
    }
}

void StatusBar::showHelp(InfoLevel level, const QString& line, int displaySeconds)
{
    constexpr int kMillisecondsPerSecond = 1000;
    if (line.isEmpty() && level != m_shownLevel)
        return;
    m_shownLevel = level;
    showMessage(line, displaySeconds * kMillisecondsPerSecond);
}

} // namespace OrvelSystem
