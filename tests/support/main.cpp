/*
 * Runs the test program: GoogleMock first takes its own flags from the command line, then one
 * host, one application and one main window are built for the tests to share, and a listener
 * resets shared state before each test.
 */
#include "host/Headless.h"
#include "mainstay/DocumentView.h"
#include "mainstay/InfoBox.h"
#include "mainstay/KeyboardMonitor.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelLocale.h"

#include <QSettings>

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
        DocumentView::settings() = {};
        KeyboardMonitor::instance()->releaseAll();
        GetInfoBox()->clearAll();
        OrvelApplication::instance()->clipboard()->setText({});
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    // Listing the tests needs no application, so it ends before one is built.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const Headless headless;
    const OrvelApplication application(argc, argv);
    const OrvelMainWindow window;

    // The listener list takes ownership of what is appended.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return RUN_ALL_TESTS();
}
