/*
 * Sets up Qt for a run without a display or user settings. The constructor must run before the
 * application object is made, since Qt picks its platform then, and the object must live as long
 * as settings are used, because its temporary folder goes with it.
 */
#include "host/Headless.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

namespace OrvelSystem {
namespace {

/// The offscreen platform apologises for every window that it cannot raise or size.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support") && !message.startsWith("QStandardPaths"))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

Headless::Headless()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropPlatformChatter);
    // Keeps dialogs Qt's own widgets, whose text and buttons the program can reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    for (const auto scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::IniFormat, scope, m_settingsFolder.path());
}

} // namespace OrvelSystem
