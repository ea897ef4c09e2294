#include "host/StatusBar.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include <algorithm>

namespace OrvelSystem {
namespace {

/// The share of the bar that the importer's own count fills.
constexpr int kImporterShare = 90;
constexpr int kDrawing = 95;
constexpr int kWhole = 100;

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), m_readOuts(new QLabel), m_progress(new QProgressBar)
{
    constexpr int kProgressWidth = 160;
    m_readOuts->setObjectName("readOuts");
    m_progress->setObjectName("importProgress");
    m_progress->setFixedWidth(kProgressWidth);
    m_progress->setRange(0, kWhole);
    m_progress->hide();
    addPermanentWidget(m_readOuts);
    addPermanentWidget(m_progress);

    connect(Output::instance(), &Output::helpShown, this, &StatusBar::showHelp);
    connect(GetInfoBox(), &InfoBox::changed, this, &StatusBar::showInfoBox);
    showInfoBox();
}

void StatusBar::showInfoBox()
{
    m_readOuts->setText(GetInfoBox()->text());
}

void StatusBar::setProgress(InfoField field, int percent)
{
    if (field != InfoField::Progress)
        return;
    const int reported = std::clamp(percent, 0, kWhole);
    if (m_progress->isHidden()) {
        m_progress->setRange(0, kWhole);
        m_progress->setValue(0);
        m_lastReported = -1;
    }
    // An importer that counts each piece or entry afresh gives no measure of the whole: the bar then only shows
    // that the import goes on, rather than filling up again and again.
    if (reported < m_lastReported)
        m_progress->setRange(0, 0);
    m_lastReported = reported;
    if (m_progress->maximum() > 0)
        showProgress(std::max(m_progress->value(), reported * kImporterShare / kWhole));
    else if (m_progress->isHidden())
        showProgress(0);
}

void StatusBar::showDrawing()
{
    if (m_progress->isVisible()) {
        m_progress->setRange(0, kWhole);
        showProgress(kDrawing);
    }
}

void StatusBar::hideProgress()
{
    m_progress->hide();
    m_lastReported = -1;
}

void StatusBar::showProgress(int value)
{
    const bool appears = m_progress->isHidden();
    if (!appears && value == m_progress->value())
        return;
    m_progress->setValue(value);
    m_progress->show();
    // An import does not return to the event loop, where layout and painting would happen.
    if (appears)
        layout()->activate();
    repaint();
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
