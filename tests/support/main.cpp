#include "mainstay/InfoBox.h"
#include "mainstay/KeyboardMonitor.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelLocale.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using namespace OrvelSystem;

/// Gives every test the application as a new user finds it, whatever the tests before it did.
class FreshStart : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo& /*test*/) override
    {
        QSettings().clear();
        QLocale::setDefault(QLocale::c());
        OrvelLocale::setDefaultLengthUnit(LengthUnit::Centimeter);
        KeyboardMonitor::instance()->releaseAll();
        GetInfoBox()->clearAll();
        OrvelApplication::instance()->clipboard()->setText({});
    }
};

/// The offscreen platform apologises for every window it cannot raise or size.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support") && !message.startsWith("QStandardPaths"))
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropPlatformChatter);
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const OrvelApplication application(argc, argv);
    const OrvelMainWindow window;

    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return RUN_ALL_TESTS();
}
