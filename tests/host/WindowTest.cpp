#include "host/MainWindow.h"

#include "mainstay/OrvelLocale.h"
#include "support/DialogAnswers.h"
#include "support/Import.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

#include <functional>

namespace OrvelSystem::Testing {
namespace {

struct Window : testing::Test {
    Window() { window.show(); }

    void trigger(const QString& action) const { child<QAction>(window, action).trigger(); }
    qsizetype pieceCount() const { return window.view().document()->pieces().size(); }

    MainWindow window{plugins()};
    DialogAnswers user;
};

TEST_F(Window, ImportsThroughTheMenuAsOneStepAndGivesTheOptionsPanelBack)
{
    const auto chooseExample = [](QDialog& dialog) { fill(dialog, {{"fileNameEdit", ORVEL_EXAMPLE}}); };
    user.answerWith(chooseExample).cancel();
    trigger("dxf_aama");
    EXPECT_EQ(pieceCount(), 0);

    user.answerWith(chooseExample).answer({{"checkSewing", true}});
    trigger("dxf_aama");
    ASSERT_GT(pieceCount(), 1);
    EXPECT_EQ(window.statusBar()->currentMessage(), "Import Done");
    const QRectF shown = window.view().mapToScene(window.view().rect()).boundingRect();
    EXPECT_TRUE(shown.contains(window.view().scene()->extent().toQRectF()));
    savePicture(window, "window");

    trigger("actionUndo");
    EXPECT_EQ(pieceCount(), 0);
    trigger("actionRedo");
    EXPECT_GT(pieceCount(), 1);

    user.answerWith([](QDialog& box) { dynamic_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click(); });
    trigger("actionNew");
    EXPECT_EQ(pieceCount(), 0);
    EXPECT_FALSE(child<QAction>(window, "actionUndo").isEnabled());
}

TEST_F(Window, NeverSaysThatARefusedImportIsDone)
{
    const auto choose = [](const QString& path) {
        return [path](QDialog& dialog) { fill(dialog, {{"fileNameEdit", path}}); };
    };
    user.answerWith(choose(ORVEL_EXAMPLE)).answer({});
    trigger("dxf_aama");
    ASSERT_EQ(window.statusBar()->currentMessage(), "Import Done");

    // One vertex lies far beyond any pattern.
    QTemporaryDir folder;
    QFile far(folder.filePath("far.dxf"));
    ASSERT_TRUE(far.open(QIODevice::WriteOnly));
    far.write("  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nFAR\n  0\nPOLYLINE\n  8\n1\n  0\nVERTEX\n 10\n0\n 20\n0\n"
              "  0\nVERTEX\n 10\n1e308\n 20\n0\n  0\nVERTEX\n 10\n0\n 20\n9\n  0\nSEQEND\n  0\nENDBLK\n  0\nENDSEC\n"
              "  0\nEOF\n");
    far.close();
    const qsizetype before = pieceCount();
    user.answerWith(choose(far.fileName())).answer({});
    trigger("dxf_aama");
    EXPECT_EQ(pieceCount(), before);
    EXPECT_THAT(window.statusBar()->currentMessage().toStdString(), testing::HasSubstr("reaches farther than any"));
}

TEST_F(Window, ChoosesToolsFromThePaletteAndLendsThemByTheirKeys)
{
    const auto activeId = [&] { return window.view().tools().active()->id(); };
    EXPECT_EQ(activeId(), "select");
    child<QToolButton>(window, "ruler").click();
    EXPECT_EQ(activeId(), "ruler");
    EXPECT_FALSE(child<QToolButton>(window, "select").isChecked());

    QTest::keyPress(&window.view(), Qt::Key_Space);
    EXPECT_EQ(activeId(), "handgrip");
    QTest::keyRelease(&window.view(), Qt::Key_Space);
    EXPECT_EQ(activeId(), "ruler");
}

TEST_F(Window, WhatAMenuSaysPassesWithTheNextPressOrTool)
{
    const QString hint = "Select a curve, a text or a feature such as a dart first";
    const std::function<void()> nextGestures[] = {
        [&] {
            QTest::mouseClick(window.view().viewport(), Qt::LeftButton, {}, window.view().viewport()->rect().center());
        },
        [&] { child<QToolButton>(window, "ruler").click(); },
        [&] { QTest::keyClick(&window.view(), Qt::Key_Escape); },
    };
    for (const auto& next : nextGestures) {
        trigger("actionCharacteristics");
        EXPECT_EQ(window.statusBar()->currentMessage(), hint);
        next();
        EXPECT_EQ(window.statusBar()->currentMessage(), "");
    }
}

TEST_F(Window, KeepsTheUsersViewSettings)
{
    GetInfoBox()->setValue(InfoField::Length, 2.54, true);
    for (const char* action : {"in", "snapToGrid", "otherSizes"})
        trigger(action);
    user.answer({{"editGridSize", "0.25"}});
    trigger("actionGridSize");
    EXPECT_EQ(shownText(window, "readOuts"), "Length: 1.0000 in");

    DocumentView::settings() = {};
    OrvelLocale::setDefaultLengthUnit(LengthUnit::Centimeter);
    const MainWindow nextDay(plugins());
    EXPECT_TRUE(DocumentView::snapToGrid());
    EXPECT_DOUBLE_EQ(DocumentView::gridStep(), 0.635);
    EXPECT_FALSE(nextDay.view().filter().isVisible(ViewFilter::OtherSizes));
}

TEST_F(Window, EditsTheTextListWhenAskedByName)
{
    user.answer({{"editTextList", "Cut 2\n\nOn fold"}});
    ASSERT_TRUE(QMetaObject::invokeMethod(&window, "on_actionTextList_triggered"));
    EXPECT_THAT(QSettings().value("text_list").toStringList(), testing::ElementsAre("Cut 2", "On fold"));
}

} // namespace
} // namespace OrvelSystem::Testing
