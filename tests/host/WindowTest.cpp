/*
 * Drives a real main window through its menus, tool buttons, keys and dialogs, and checks what the
 * user would then see: pieces, status bar, message panel, progress bar. Dialog answers are queued
 * before the action that opens the dialogs, in the order in which they appear, because the action
 * returns after they have been answered and the results are checked right away. Imported sizes are
 * compared in centimetres, whatever unit the file was written in. Some state outlives a window,
 * such as the default length unit, the view settings and the stored settings, so tests that depend
 * on it set it themselves.
 */
#include "host/MainWindow.h"

#include "garmentry/model/Document.h"
#include "garmentry/model/Piece.h"
#include "host/ImportOptions.h"
#include "mainstay/OrvelLocale.h"
#include "support/DialogAnswers.h"
#include "support/DxfText.h"
#include "support/Import.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace OrvelSystem::Testing {
namespace {

/// The importers' inch.
constexpr double kCentimetersPerInch = 2.5396825396825;

// The script runs later, when the dialog opens, so it holds its own copy of the path rather than a
// reference to the argument.
DialogScript choose(const QString& path)
{
    return [path](QDialog& dialog) { fill(dialog, {{"fileNameEdit", path}}); };
}

// Creates an importer just to ask it, as the format itself does not tell. The format is found by
// its key but the importer is made by its name. An unknown key gives false.
bool hasOptionsPanel(const QString& formatKey)
{
    for (const FileFormat& format : plugins().formats())
        if (format.key == formatKey)
            return plugins().createImporter(format.name)->optionsPanel() != nullptr;
    return false;
}

// Holds the window under test, a folder for the files it reads and the queued answers to its
// dialogs. It is built anew for each test, so pieces and undo steps do not carry over from one
// test to another.
struct Window : testing::Test {
    // The window has to be on screen: the mouse helpers need laid out menus, and a child such as
    // the message panel counts as visible only while its window is.
    Window() { window.show(); }

    // Fires the action directly, without opening a menu. Use importThroughMenu where the way
    // through the menu matters as well.
    void trigger(const QString& action) const { child<QAction>(window, action).trigger(); }
    qsizetype pieceCount() const { return window.view().document()->pieces().size(); }
    // Width in centimetres of the piece that stands last in the document, which after an import is
    // the one just added. The document must hold at least one piece.
    double lastWidth() const { return window.view().document()->pieces().last()->boundingRect().width(); }

    // Puts the bytes into the test's own folder and returns the full path. The file is closed when
    // the function returns, so an importer can read all of it.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(folder.filePath(name));
        // Checked by EXPECT because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    }
    QString importMessages() const { return child<QPlainTextEdit>(window, "importMessages").toPlainText(); }
    bool importMessagesShown() const { return child<QDockWidget>(window, "importMessagesPanel").isVisible(); }

    // Clicks the first title of the menu bar, which has to be the File menu, and returns the menu
    // that opens. The menu remains the property of the window.
    QMenu* openFileMenu() const
    {
        QMenuBar& bar = *window.menuBar();
        QAction* file = bar.actions().front();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(file).center());
        return file->menu();
    }
    // Clicks the middle of an entry, after moving there first, as a menu follows the pointer to
    // know its current entry. The menu must already be open, and it may be a submenu.
    static void click(QMenu& menu, QAction& entry)
    {
        const QPoint at = menu.actionGeometry(&entry).center();
        QTest::mouseMove(&menu, at);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, at);
    }

    /// Opens the File menu with the mouse and passes over its entries, as a user looking for something does.
    void browseFileMenu() const
    {
        QMenu* menu = openFileMenu();
        EXPECT_TRUE(menu->isVisible());
        // Hovering over an entry makes Qt send a status tip, which can replace the text in the
        // status bar. KeepsEveryMessageOfTheLastImportUntilTheNext uses this to check that the
        // last message survives it.
        for (QAction* entry : menu->actions())
            if (!entry->isSeparator())
                QTest::mouseMove(menu, menu->actionGeometry(entry).center());
        QTest::keyClick(menu, Qt::Key_Escape);
    }

    // Any question that quitting raises must have its answer queued before this call.
    void quitThroughMenu() const { click(*openFileMenu(), child<QAction>(window, "actionQuit")); }

    /// Chooses File > Import > the format with the mouse.
    void importThroughMenu(const QString& formatKey) const
    {
        QMenu* menu = openFileMenu();
        const QList<QAction*> entries = menu->actions();
        // Import is recognised as the first entry that has a submenu. A submenu placed before it
        // in the File menu would be opened instead.
        QAction* import = *std::ranges::find_if(entries, [](QAction* entry) { return entry->menu(); });
        click(*menu, *import);
        // A failure here leaves just this helper. The calling test goes on, so its own checks fail
        // as well.
        ASSERT_TRUE(import->menu()->isVisible());
        click(*import->menu(), child<QAction>(window, formatKey));
    }

    // Members are destroyed from the last to the first: the answers, then the window, then the
    // folder with the files that the window has read.
    QTemporaryDir folder;
    MainWindow window{plugins()};
    DialogAnswers user;
};

TEST_F(Window, ImportsThroughTheMenuAsOneStepAndGivesTheOptionsPanelBack)
{
    const auto chooseExample = [](QDialog& dialog) { fill(dialog, {{"fileNameEdit", ORVEL_EXAMPLE}}); };
    // Answers the file dialog and cancels the options panel that follows it, so nothing may be
    // imported.
    user.answerWith(chooseExample).cancel();
    trigger("dxf_aama");
    EXPECT_EQ(pieceCount(), 0);

    user.answerWith(chooseExample).answer({{"checkSewing", true}});
    trigger("dxf_aama");
    // More than one piece is required here, as otherwise the single undo below could not show that
    // the whole import is one step.
    ASSERT_GT(pieceCount(), 1);
    EXPECT_EQ(window.statusBar()->currentMessage(), "Import Done");
    // The visible part of the view in scene coordinates. It must contain the whole extent of the
    // drawing, which shows that the import was fitted to the window.
    const QRectF shown = window.view().mapToScene(window.view().rect()).boundingRect();
    EXPECT_TRUE(shown.contains(window.view().scene()->extent().toQRectF()));
    savePicture(window, "window");

    trigger("actionUndo");
    EXPECT_EQ(pieceCount(), 0);
    trigger("actionRedo");
    EXPECT_GT(pieceCount(), 1);

    // Starting a new pattern asks first, because the import has changed the current one.
    user.answerWith([](QDialog& box) { dynamic_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click(); });
    trigger("actionNew");
    EXPECT_EQ(pieceCount(), 0);
    // The new pattern starts without a history, so undo cannot bring back the discarded pieces.
    EXPECT_FALSE(child<QAction>(window, "actionUndo").isEnabled());
}

TEST_F(Window, NeverSaysThatARefusedImportIsDone)
{
    // A good import comes first, so that its message is in the status bar and would be noticed if
    // the refused import left it there.
    user.answerWith(choose(ORVEL_EXAMPLE)).answer({});
    trigger("dxf_aama");
    ASSERT_EQ(window.statusBar()->currentMessage(), "Import Done");

    // One vertex lies far beyond any pattern.
    QFile far(folder.filePath("far.dxf"));
    ASSERT_TRUE(far.open(QIODevice::WriteOnly));
    // The coordinate 1e308 still fits a double, whose limit is about 1.8e308. It is therefore read
    // as a number and refused for its distance, not as bad text.
    far.write("  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nFAR\n  0\nPOLYLINE\n  8\n1\n  0\nVERTEX\n 10\n0\n 20\n0\n"
              "  0\nVERTEX\n 10\n1e308\n 20\n0\n  0\nVERTEX\n 10\n0\n 20\n9\n  0\nSEQEND\n  0\nENDBLK\n  0\nENDSEC\n"
              "  0\nEOF\n");
    // Closing writes out what is still buffered, before the importer opens the file.
    far.close();
    // Counted after the good import: the refused one must neither add pieces nor take away those
    // already there.
    const qsizetype before = pieceCount();
    user.answerWith(choose(far.fileName())).answer({});
    trigger("dxf_aama");
    EXPECT_EQ(pieceCount(), before);
    EXPECT_THAT(window.statusBar()->currentMessage().toStdString(), testing::HasSubstr("reaches farther than any"));
}

// A tool chosen from the palette stays active, while one called by its key lasts as long as the
// key is held and then gives way to the tool before it.
TEST_F(Window, ChoosesToolsFromThePaletteAndLendsThemByTheirKeys)
{
    // Asks the window anew at each call, as the active tool changes between the checks.
    const auto activeId = [&] { return window.view().tools().active()->id(); };
    EXPECT_EQ(activeId(), "select");
    child<QToolButton>(window, "ruler").click();
    EXPECT_EQ(activeId(), "ruler");
    EXPECT_FALSE(child<QToolButton>(window, "select").isChecked());

    // Press and release are sent apart so that the state in between can be checked. The ruler is
    // chosen beforehand because a return to it differs from a fall back to the initial selection
    // tool.
    QTest::keyPress(&window.view(), Qt::Key_Space);
    EXPECT_EQ(activeId(), "handgrip");
    QTest::keyRelease(&window.view(), Qt::Key_Space);
    EXPECT_EQ(activeId(), "ruler");
}

TEST_F(Window, WhatAMenuSaysPassesWithTheNextPressOrTool)
{
    const QString hint = "Select a curve, a text or a feature such as a dart first";
    // The gestures that must clear a message: a press in the drawing, the choice of another tool
    // and the Escape key.
    const std::function<void()> nextGestures[] = {
        [&] {
            QTest::mouseClick(window.view().viewport(), Qt::LeftButton, {}, window.view().viewport()->rect().center());
        },
        [&] { child<QToolButton>(window, "ruler").click(); },
        [&] { QTest::keyClick(&window.view(), Qt::Key_Escape); },
    };
    for (const auto& next : nextGestures) {
        // Nothing is selected, so the action answers with the hint instead of a dialog, and no
        // answer is queued. The hint is called up again for each gesture, so that each has
        // something to clear.
        trigger("actionCharacteristics");
        EXPECT_EQ(window.statusBar()->currentMessage(), hint);
        next();
        EXPECT_EQ(window.statusBar()->currentMessage(), "");
    }
}

TEST_F(Window, KeepsTheUsersViewSettings)
{
    // The value is given in centimetres. Once inches are chosen, 2.54 is shown as 1.0000 in.
    GetInfoBox()->setValue(InfoField::Length, 2.54, true);
    for (const char* action : {"in", "snapToGrid", "otherSizes"})
        trigger(action);
    // Typed after the change to inches, so 0.25 means 0.25 * 2.54 = 0.635 cm, the grid step
    // expected below. This is the exact inch, not the slightly different one of the importers.
    user.answer({{"editGridSize", "0.25"}});
    trigger("actionGridSize");
    EXPECT_EQ(shownText(window, "readOuts"), "Length: 1.0000 in");

    // Resets the settings and the unit held in memory, so that the second window can get the
    // user's choices only from what was stored.
    DocumentView::settings() = {};
    OrvelLocale::setDefaultLengthUnit(LengthUnit::Centimeter);
    const MainWindow nextDay(plugins());
    EXPECT_TRUE(DocumentView::snapToGrid());
    EXPECT_DOUBLE_EQ(DocumentView::gridStep(), 0.635);
    EXPECT_FALSE(nextDay.view().filter().isVisible(ViewFilter::OtherSizes));
}

TEST_F(Window, EditsTheTextListWhenAskedByName)
{
    // The empty line between the two texts is dropped, so two entries are stored and not three.
    user.answer({{"editTextList", "Cut 2\n\nOn fold"}});
    // Calls the slot by its name, as a string. The call returns false when no such slot exists, so
    // renaming the slot fails here and not at compile time.
    ASSERT_TRUE(QMetaObject::invokeMethod(&window, "on_actionTextList_triggered"));
    EXPECT_THAT(QSettings().value("text_list").toStringList(), testing::ElementsAre("Cut 2", "On fold"));
}

TEST_F(Window, ShowsTheTextsOfASelectedPieceAsItsCharacteristics)
{
    user.answerWith(choose(ORVEL_EXAMPLE)).answer();
    trigger("dxf_aama");
    const auto& pieces = window.view().document()->pieces();
    // Looks the piece up by name and uses the result unchecked: the example must contain a piece
    // named FRONT.
    const auto front = *std::ranges::find(pieces, QString("FRONT"), &Piece::name);
    // The mouse works in view coordinates and the piece lies in scene coordinates. The middle of
    // its bounding box has to fall within the piece for the click to select it.
    const QPoint inside = window.view().mapFromScene(front->boundingRect().center().toQPointF());
    QTest::mouseClick(window.view().viewport(), Qt::LeftButton, {}, inside);
    ASSERT_TRUE(front->isPieceAllSelected());

    // The checks in the script run only if the dialog opens. Counting the dialogs makes the test
    // fail when the key opens none.
    const int dialogs = user.dialogsSeen();
    user.answerWith([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Text Info");
        EXPECT_EQ(child<QTextEdit>(dialog, "editText").toPlainText(), "Piece Name: FRONT\nQuantity: 1");
    });
    // Qt delivers a shortcut only to the active window, and showing a window does not make it
    // active on every platform.
    QApplication::setActiveWindow(&window);
    QTest::keySequence(&window.view(), QKeySequence("Ctrl+E"));
    EXPECT_EQ(user.dialogsSeen(), dialogs + 1);
}

TEST_F(Window, ReadsAFileInTheUnitItDeclaresUnlessTheUnitIsChangedForIt)
{
    // One back, 40 cm wide, written in millimetres and in inches, saying so or not.
    const auto back = [&](const QString& name, double perCentimeter, const QByteArray& units) {
        const QByteArray outline = Dxf::polyline(1, Dxf::rectangle(40 * perCentimeter, 60 * perCentimeter));
        return write(name, Dxf::file(Dxf::block("BACK", outline), units.isEmpty() ? units : Dxf::text(units)));
    };
    const QString metric = back("metric.dxf", 10, "Units: METRIC");
    const QString english = back("english.dxf", 1 / kCentimetersPerInch, "UNITS: ENGLISH");
    const QString plain = back("plain.dxf", 1 / kCentimetersPerInch, {});
    const QString told = "the file gives its lengths in metric units, but they are read in the chosen unit, Inch";

    // One import: the file, what its options panel must show, and the result. An empty choice
    // accepts the panel as it opens.
    struct Step {
        QString file;
        QString shown; ///< the unit that the panel opens on
        QString chosen;
        // Centimetres, after the numbers in the file were read in the unit shown or chosen. The
        // 400 of the metric file read as inches give about 1015.87 cm, and the 15.75 of the plain
        // file read as centimetres stay 15.75 cm.
        double width;
        // Whether the import must point out that the chosen unit contradicts the declared one. A
        // file without a declaration has nothing to contradict.
        bool isTold;
    };
    // In order: what an earlier import chose must not change how a file that declares its unit is read.
    const Step steps[] = {
        {metric, "Millimeter", {}, 40, false},
        {english, "Inch", {}, 40, false},
        {metric, "Millimeter", "Inch", 400 * kCentimetersPerInch, true},
        {metric, "Millimeter", {}, 40, false},
        {plain, "Inch", "Centimeter", 40 / kCentimetersPerInch, false},
        {english, "Inch", {}, 40, false},
        // A file that does not say opens on the unit last chosen.
        {plain, "Centimeter", {}, 40 / kCentimetersPerInch, false},
        {metric, "Millimeter", {}, 40, false},
    };
    // All steps run for one format before the next. Inch is chosen before the first plain file, so
    // no format depends on what the one before it left behind.
    for (const char* format : {"dxf_aama", "dxf_astm", "dxf_tiip"}) {
        for (const Step& step : steps) {
            const std::string what = std::string(format) + ", " + QFileInfo(step.file).fileName().toStdString() +
                                     (step.chosen.isEmpty() ? "" : " in " + step.chosen.toStdString());
            // The script refers to local variables, which is possible because it runs within
            // importThroughMenu below, while they still exist.
            user.answerWith(choose(step.file)).answerWith([&](QDialog& panel) {
                EXPECT_EQ(shownText(panel, "selectUnit"), step.shown) << what;
                if (!step.chosen.isEmpty())
                    fill(panel, {{"selectUnit", step.chosen}});
            });
            importThroughMenu(format);
            EXPECT_NEAR(lastWidth(), step.width, 1e-6) << what;
            EXPECT_EQ(importMessages().contains(told), step.isTold) << what << "\n" << importMessages().toStdString();
            // Fitted to the window, a piece read in another unit looks the same: the sentence shows by itself.
            EXPECT_EQ(importMessagesShown(), step.isTold) << what;
            // Hidden again, so that the next step sees whether its own import opens the panel.
            child<QDockWidget>(window, "importMessagesPanel").hide();
        }
    }

    // A unit given on the command line is a choice for that one file.
    ImportOptions{.unit = ImportOptions::Unit::Centimeter}.storeFor(*plugins().format("DXF-AAMA"));
    // The stored choice overrides the declared millimetres, so 400 is read as 400 cm. The import
    // from the menu that follows opens on Millimeter again, which shows that the choice has been
    // used up.
    window.open(metric, "DXF-AAMA");
    EXPECT_NEAR(lastWidth(), 400, 1e-6);
    user.answerWith(choose(metric)).answerWith([](QDialog& panel) {
        EXPECT_EQ(shownText(panel, "selectUnit"), "Millimeter");
    });
    trigger("dxf_aama");
    EXPECT_NEAR(lastWidth(), 40, 1e-6);
}

TEST_F(Window, APlainImportReadsAFileInTheUnitItNamesAsTheApparelImportsDo)
{
    const QString metric = write("metric.dxf", Dxf::file(Dxf::block("BACK", Dxf::polyline(1, Dxf::rectangle(400, 600))),
                                                         Dxf::text("UNITS: METRIC")));
    user.answerWith(choose(metric)).answerWith([](QDialog& panel) {
        EXPECT_EQ(shownText(panel, "selectUnit"), "Millimeter");
    });
    importThroughMenu("dxf_basic");
    // Takes the widest of all pieces, so the result depends neither on how many pieces the plain
    // import makes nor on their order. The 400 mm outline must come out as 40 cm.
    double widest = 0;
    for (const auto& piece : window.view().document()->pieces())
        widest = std::max(widest, piece->boundingRect().width());
    EXPECT_NEAR(widest, 40, 1e-6);
}

TEST_F(Window, KeepsEveryMessageOfTheLastImportUntilTheNext)
{
    using namespace Dxf;
    // Builds one size of a piece as a block of its own: FRONT and L give the block FRONT_L with
    // the text SIZE: L.
    const auto sized = [](const QByteArray& piece, const QByteArray& size, const Points& outline) {
        return block(piece + '_' + size, text("SIZE: " + size) + polyline(1, outline));
    };
    // Two pieces whose large size has a corner more than the sample size: each such size arrives alone, with a
    // warning of its own, and the warnings come in one box.
    const Points cornered{{0, 0}, {40, 0}, {40, 60}, {20, 66}, {0, 60}};
    const QString apart =
        write("apart.dxf", file(sized("FRONT", "S", rectangle(38, 60)) + sized("FRONT", "M", rectangle(40, 60)) +
                                    sized("FRONT", "L", cornered) + sized("BACK", "S", rectangle(28, 60)) +
                                    sized("BACK", "M", rectangle(30, 60)) + sized("BACK", "L", cornered),
                                text("SAMPLE SIZE: M") + text("UNITS: METRIC")));
    // A vertex that is no number is left out, and the rest is imported.
    QByteArray outline = polyline(1, rectangle(40, 60));
    // Adds a vertex just before the end of the outline whose x is "4O", with the letter O in place
    // of a zero. The four good corners stay as they were.
    outline.insert(outline.lastIndexOf("  0\nSEQEND"), entity("VERTEX", 1) + group(10, "4O") + group(20, "9"));
    const QString partial = write("partial.dxf", file(block("FRONT", outline)));
    const QString refused = write("refused.dxf", file(block("FAR", polyline(1, {{0, 0}, {1e308, 0}, {0, 9}}))));

    // One import with what it must leave behind: the number of message boxes after the usual
    // dialogs, whether pieces were added, and the texts that the message panel must contain.
    struct Case {
        QString file;
        int boxes;
        bool imported;
        QStringList said;
    };
    const QString damaged = ORVEL_CASES "/c9-zip-300-damaged.zip";
    // The cases share one window and run in order, so each import starts with the messages of the
    // one before. The plain successes come last, which leaves the panel closed for the checks
    // after the loop.
    const Case cases[] = {
        {damaged,
         0,
         true,
         {"Import Done Partially", "entry \"p000.tmp\", byte 46", "entry \"p018.tmp\"", "entry \"p299.tmp\"",
          "and 283 further reasons", "the quantity table names the piece \"CUFF\""}},
        {apart,
         1,
         true,
         {"FRONT_L arrives alone and ungraded: its size L", "\n\nBACK_L arrives alone and ungraded: its size L",
          "Import Done"}},
        {partial, 0, true, {"Import Done Partially", "\"partial.dxf\", line", "is no number"}},
        {refused, 0, false, {"reaches farther than any pattern", "was not imported"}},
        {ORVEL_EXAMPLE, 0, true, {"Import Done"}},
        // A converter's import is kept as the others are.
        {ORVEL_EXAMPLES "/gerber/bodice.zip", 0, true, {"Import Done"}},
    };
    for (const Case& step : cases) {
        const std::string what = QFileInfo(step.file).fileName().toStdString();
        const qsizetype before = pieceCount();
        // Files ending in .dxf go to the AAMA import, which opens an options panel after the file
        // dialog. The others go to the Gerber import, which opens none.
        const bool isDxf = step.file.endsWith(".dxf");
        user.answerWith(choose(step.file));
        if (isDxf)
            user.answer();
        for (int box = 0; box < step.boxes; ++box)
            user.answer();
        const int dialogs = user.dialogsSeen();
        importThroughMenu(isDxf ? "dxf_aama" : "gerber");
        // The file dialog, the options panel if there is one, and the message boxes. For apart.dxf
        // that makes 2 + 1 = 3: both of its warnings share a single box.
        EXPECT_EQ(user.dialogsSeen() - dialogs, (isDxf ? 2 : 1) + step.boxes) << what;
        EXPECT_EQ(pieceCount() > before, step.imported) << what;

        const QString lastSaid = window.statusBar()->currentMessage();
        // Passing over the menu entries must not change what the import left in the status bar.
        browseFileMenu();
        EXPECT_EQ(window.statusBar()->currentMessage(), lastSaid) << what;
        const QString kept = importMessages();
        for (const QString& part : step.said)
            EXPECT_TRUE(kept.contains(part)) << what << ": " << part.toStdString() << "\n" << kept.toStdString();
        // Whatever did not simply go well shows by itself.
        EXPECT_EQ(importMessagesShown(), step.said != QStringList{"Import Done"}) << what;
        child<QDockWidget>(window, "importMessagesPanel").hide();
    }
    // The example's import said only that it was done, so the panel stayed closed, and it can be opened.
    EXPECT_FALSE(importMessagesShown());
    trigger("importMessagesShown");
    EXPECT_TRUE(importMessagesShown());
    savePicture(window, "window-import-messages");
}

TEST_F(Window, ShowsHowFarAnImportHasComeWithoutFillingTheBarBeforeItsEnd)
{
    // The Gerber reader counts each piece afresh, the others the whole file.
    const QString examples = ORVEL_EXAMPLES;
    const std::pair<QString, const char*> files[] = {
        {examples + "/gerber/bodice.zip", "gerber"},
        {examples + "/t-shirt.plt", "plt_hpgl"},
        {ORVEL_EXAMPLE, "dxf_aama"},
    };
    auto& bar = child<QProgressBar>(window, "importProgress");
    for (const auto& [file, format] : files) {
        std::vector<int> shown;
        // True from the moment the last dialog is answered until the import returns. A value
        // reported outside that time fails the check in the watcher.
        bool importing = false;
        // The watcher refers to variables of this pass, so it has to be disconnected before they
        // go out of scope.
        const QMetaObject::Connection watching = QObject::connect(&bar, &QProgressBar::valueChanged, [&](int value) {
            EXPECT_TRUE(importing) << format;
            // The options panel has closed before the file is read.
            const QWidgetList windows = QApplication::topLevelWidgets();
            EXPECT_TRUE(std::ranges::none_of(windows, [](QWidget* shown) {
                return shown->isVisible() && qobject_cast<QDialog*>(shown);
            })) << format;
            // A maximum of 0 is Qt's way to show a busy bar without a position. Such a moment is
            // recorded as -1, apart from the real values.
            shown.push_back(bar.maximum() == 0 ? -1 : value);
        });
        user.answerWith(choose(file));
        // Where an options panel opens, reading starts once it has been answered. Without one, the
        // file dialog is the last to be answered, so the flag is set beforehand.
        if (hasOptionsPanel(format))
            user.answerWith([&](QDialog&) { importing = true; });
        else
            importing = true;
        importThroughMenu(format);
        importing = false;
        QObject::disconnect(watching);

        const auto filling = std::ranges::partition(shown, [](int value) { return value >= 0; });
        EXPECT_FALSE(shown.empty()) << format;
        EXPECT_TRUE(std::is_sorted(shown.begin(), filling.begin())) << format;
        EXPECT_LT(*std::ranges::max_element(shown), 100) << format;
        EXPECT_FALSE(bar.isVisible()) << format;
    }
}

TEST_F(Window, AsksBeforeQuittingWithChanges)
{
    // No answer is queued, as a pattern without changes must close without asking.
    window.close();
    EXPECT_FALSE(window.isVisible()) << "an untouched pattern goes without a question";

    // Closing has merely hidden the window, so the same one can be shown again for the second
    // half.
    window.show();
    user.answerWith(choose(ORVEL_EXAMPLE)).answer();
    importThroughMenu("dxf_aama");
    // No comes first: it must keep both window and changes, so that the question is asked again
    // for Yes.
    for (const auto& [button, closes] : {std::pair{QMessageBox::No, false}, {QMessageBox::Yes, true}}) {
        user.answerWith([button](QDialog& box) {
            EXPECT_EQ(dynamic_cast<QMessageBox&>(box).text(), "Discard the pattern?");
            dynamic_cast<QMessageBox&>(box).button(button)->click();
        });
        quitThroughMenu();
        EXPECT_EQ(window.isVisible(), !closes);
    }
}

TEST_F(Window, SaysWhyTheKeysOfSavingExportingAndPrintingDoNothing)
{
    // The keys are shortcuts, which Qt delivers only to the active window.
    QApplication::setActiveWindow(&window);
    for (const char* keys : {"Ctrl+S", "Ctrl+Shift+S", "Ctrl+P"}) {
        QTest::keySequence(&window.view(), QKeySequence(keys));
        EXPECT_EQ(window.statusBar()->currentMessage(),
                  "Orvel does not save, export or print: the pattern lives only in this window.")
            << keys;
        // Clears the message, so that the next key has to bring it up by itself.
        QTest::keyClick(&window.view(), Qt::Key_Escape);
        EXPECT_EQ(window.statusBar()->currentMessage(), "");
    }
    // The tool stays visible but disabled, and its tool tip gives the reason.
    const auto& digitize = child<QToolButton>(window, "digitize");
    EXPECT_FALSE(digitize.isEnabled());
    EXPECT_THAT(digitize.toolTip().toStdString(), testing::HasSubstr("no digitizer"));
}

} // namespace
} // namespace OrvelSystem::Testing
