/*
 * Builds the window around one DocumentView and leads the user's commands to the document, the
 * plugins and the dialogs. Menu entries stop the running tool before they change or inspect the
 * document. Both ways to import, open() and askAndImport(), meet in import(), which brackets the
 * reading with the message panel, the status bar and a final fit to the window. View settings are
 * restored from QSettings while the menus are built, so the view and the status bar must exist
 * before them.
 */
#include "host/MainWindow.h"

#include "garmentry/frames/FramesPanel.h"
#include "garmentry/info/ObjectInfo.h"
#include "garmentry/model/Document.h"
#include "garmentry/scene/PatternScene.h"
#include "host/HostDialogs.h"
#include "host/Import.h"
#include "host/ImportMessages.h"
#include "host/StatusBar.h"
#include "host/ToolPalette.h"
#include "mainstay/OrvelLocale.h"
#include "mainstay/Output.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSettings>
#include <QToolBar>

namespace OrvelSystem {
namespace {

constexpr QSize kInitialSize(1200, 800);
constexpr auto kUnitKey = "view/unit";
constexpr auto kGridSizeKey = "view/gridSize";

// Pattern systems like their suffixes in capitals, and on this platform a filter minds the case.
QString fileDialogFilter(const FileFormat& format)
{
    // A format may bring several filters, one to a line, while the file dialog wants them joined
    // by two semicolons. What follows the last opening bracket, less its closing one, is doubled:
    // "Plot (*.plt)" gives "*.plt" and becomes "Plot (*.plt *.PLT)".
    QStringList filters = format.filter.split('\n', Qt::SkipEmptyParts);
    for (QString& filter : filters) {
        const QString patterns = filter.section('(', -1).chopped(1);
        filter.replace(patterns, patterns + ' ' + patterns.toUpper());
    }
    return (filters << MainWindow::tr("All Files (*)")).join(";;");
}

} // namespace

MainWindow::MainWindow(Plugins& plugins)
    : m_plugins(plugins), m_view(new DocumentView(std::make_shared<PatternScene>(), this)),
      m_statusBar(new StatusBar(this))
{
    setWindowTitle(QCoreApplication::applicationName());
    resize(kInitialSize);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(m_view);
    setStatusBar(m_statusBar);
    addFileMenu();
    addEditMenu();
    addViewMenu();
    addPalette();
    addFramesPanel();
    addKeysThatDoNothingHere();
    // Comes after the panels, because it makes m_framesPanel follow the new document, and after
    // the view menu, which has by then restored m_showOtherSizes.
    newDocument();
    m_view->setFocus();

    // Each notice decides anew whose line is showing. One written outside sayFromMenu(), or an
    // empty one, clears the mark, so takeBackMenuHint() does not wipe a line that somebody else
    // has put there since. Warnings and errors leave the mark alone.
    connect(Output::instance(), &Output::helpShown, this, [this](InfoLevel level, const QString& line) {
        if (level == InfoLevel::Notice)
            m_menuHintShown = m_actingFromMenu && !line.isEmpty();
    });
    connect(&m_view->tools(), &ToolSwitch::stopped, this, &MainWindow::takeBackMenuHint);
    // Mouse presses go to the viewport, not to the view around it.
    m_view->viewport()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        takeBackMenuHint();
    return OrvelMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event)
{
    // A menu entry without a tip would blank the hint line, and with it what an import said last.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty())
        return true;
    return OrvelMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An unchanged document closes without a question, since the right side runs only when the
    // undo stack is not clean.
    if (m_view->document()->undoStack()->isClean() || mayDiscard(tr("Quit")))
        event->accept();
    else
        event->ignore();
}

bool MainWindow::mayDiscard(const QString& title)
{
    // Any answer but Yes keeps the pattern, and so does closing the box with Escape.
    return QMessageBox::question(this, title, tr("Discard the pattern?")) == QMessageBox::Yes;
}

void MainWindow::sayFromMenu(const std::function<void()>& act)
{
    // Puts back the earlier value on every way out, even when act() throws.
    const QScopedValueRollback acting(m_actingFromMenu, true);
    act();
}

void MainWindow::takeBackMenuHint()
{
    if (m_menuHintShown)
        GetInlineHelp(InfoLevel::Notice) << QString();
}

// Before the undo group goes, to which the document's stack belongs.
MainWindow::~MainWindow()
{
    // Left to Qt, the view would be deleted as a child widget in the base class's destructor,
    // which runs after the members, m_undoGroup among them, are gone.
    delete m_view;
}

void MainWindow::addFileMenu()
{
    QMenu* menu = menuBar()->addMenu(tr("&File"));
    menu->addAction(tr("&New"), QKeySequence::New, this,
                    [this] {
                        // Goes by the pieces and not by the undo stack as closing does: a pattern
                        // with pieces is asked about even when nothing in it was changed.
                        if (m_view->document()->pieces().isEmpty() || mayDiscard(tr("New")))
                            newDocument();
                    })
        ->setObjectName("actionNew");

    QMenu* importMenu = menu->addMenu(tr("&Import"));
    // The action keeps its own copy of the format, because the list being walked is a temporary
    // that is gone after the loop.
    for (const FileFormat& format : m_plugins.formats())
        importMenu->addAction(format.name + "...", this, [this, format] { askAndImport(format); })
            ->setObjectName(format.key);
    // With no import library loaded the menu is empty, and is greyed out.
    importMenu->setEnabled(!importMenu->isEmpty());

    menu->addSeparator();
    menu->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close)->setObjectName("actionQuit");
}

void MainWindow::addEditMenu()
{
    QMenu* menu = menuBar()->addMenu(tr("&Edit"));
    // A gesture may hold half-made changes to the very pieces that a step replaces, so the tool is stopped first.
    const auto addStep = [&](QAction* action, const char* name, QKeySequence::StandardKey keys,
                             void (QUndoGroup::*step)()) {
        action->setObjectName(name);
        action->setShortcuts(keys);
        // The group has already connected the action to its own undo or redo. Left in place, that
        // connection would take a second step for every trigger. Only this signal is cut, so the
        // group still updates the action's text and whether it is enabled.
        disconnect(action, &QAction::triggered, &m_undoGroup, nullptr);
        connect(action, &QAction::triggered, this, [this, step] {
            m_view->tools().stop();
            (m_undoGroup.*step)();
        });
        menu->addAction(action);
    };
    addStep(m_undoGroup.createUndoAction(this), "actionUndo", QKeySequence::Undo, &QUndoGroup::undo);
    addStep(m_undoGroup.createRedoAction(this), "actionRedo", QKeySequence::Redo, &QUndoGroup::redo);
    menu->addSeparator();
    menu->addAction(tr("&Characteristics..."), QKeySequence(tr("Ctrl+E")), this, &MainWindow::showCharacteristics)
        ->setObjectName("actionCharacteristics");
    menu->addAction(tr("&Text List..."), this, &MainWindow::on_actionTextList_triggered);
}

void MainWindow::showCharacteristics()
{
    // Must come before the hint is written: a tool that stops takes back the menu's hint, and
    // would wipe the new one at once.
    m_view->tools().stop();
    sayFromMenu([this] {
        if (const auto info = ObjectInfo::ofSelection(m_view->document()); info.isEmpty())
            GetInlineHelp(InfoLevel::Notice) << tr("Select a curve, a text or a feature such as a dart first");
        else
            info.show(m_view);
    });
}

void MainWindow::addViewMenu()
{
    QMenu* menu = menuBar()->addMenu(tr("&View"));
    menu->addAction(tr("&Fit to Window"), QKeySequence(Qt::CTRL | Qt::Key_0), m_view, &DocumentView::zoomToFit);
    addToggle(*menu, tr("Show &Other Sizes"), "otherSizes", true, [this](bool on) { showOtherSizes(on); });
    addUnitMenu(*menu);
    addImportMessages(*menu);

    menu->addSeparator();
    addToggle(*menu, tr("Show &Grid"), "showGrid", false, [](bool on) { DocumentView::settings().showGrid = on; });
    addToggle(*menu, tr("&Snap to Grid"), "snapToGrid", false,
              [](bool on) { DocumentView::settings().snapToGrid = on; });
    // Set before anything reads it from the menu; without a stored value the size is the one a
    // fresh ViewSettings has.
    DocumentView::settings().gridSize = QSettings().value(kGridSizeKey, ViewSettings().gridSize).toDouble();
    menu->addAction(tr("Grid Si&ze..."), this,
                    [this] {
                        HostDialogs::editGridSize(this);
                        // Stores whatever size is in force once the dialog returns, whether or not
                        // it was changed.
                        QSettings().setValue(kGridSizeKey, DocumentView::gridSize());
                        m_view->viewport()->update();
                    })
        ->setObjectName("actionGridSize");
}

void MainWindow::addUnitMenu(QMenu& viewMenu)
{
    QMenu* menu = viewMenu.addMenu(tr("&Unit"));
    auto* group = new QActionGroup(menu);
    const QString stored = QSettings().value(kUnitKey, LengthUnit().symbol()).toString();
    for (const LengthUnit unit : LengthUnit::kAll) {
        QAction* action = group->addAction(menu->addAction(unit.name(), this, [this, unit] {
            OrvelLocale::setDefaultLengthUnit(unit);
            QSettings().setValue(kUnitKey, unit.symbol());
            m_statusBar->showInfoBox();
            m_view->viewport()->update();
        }));
        action->setObjectName(unit.symbol());
        action->setCheckable(true);
        // Triggering, unlike merely checking, also runs the handler above, so the stored unit
        // takes effect at the start. A stored symbol that matches no unit triggers nothing and
        // leaves every entry unchecked.
        if (unit.symbol() == stored)
            action->trigger();
    }
}

// The name serves both as object name and as the end of the settings key: "showGrid" is kept under
// "view/showGrid". The initial value counts only while nothing is stored there.
void MainWindow::addToggle(QMenu& menu, const QString& text, const QString& name, bool initial,
                           const std::function<void(bool)>& apply)
{
    const QString key = "view/" + name;
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    // Checked before the signal is connected, so that restoring a setting does not write it back;
    // apply() is therefore called by hand once.
    action->setChecked(QSettings().value(key, initial).toBool());
    apply(action->isChecked());
    connect(action, &QAction::toggled, this, [this, key, apply](bool on) {
        QSettings().setValue(key, on);
        apply(on);
        m_view->viewport()->update();
    });
}

void MainWindow::addPalette()
{
    ToolFactory* factory = m_plugins.toolFactory();
    // Without the tool library the window simply has no palette, and the rest of it is still
    // built.
    if (!factory)
        return;
    auto* bar = new QToolBar(tr("Tools"), this);
    bar->setMovable(false);
    bar->addWidget(new ToolPalette(*factory, m_view->tools()));
    addToolBar(Qt::LeftToolBarArea, bar);
}

void MainWindow::addFramesPanel()
{
    auto* dock = new QDockWidget(tr("Frames"), this);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_framesPanel = new FramesPanel(m_view);
    dock->setWidget(m_framesPanel);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // Most patterns have no frames, and then the panel would only take room.
    dock->hide();
    connect(m_framesPanel, &FramesPanel::listChanged, dock,
            [this, dock] { dock->setVisible(m_framesPanel->topLevelItemCount() > 0); });
}

void MainWindow::addImportMessages(QMenu& viewMenu)
{
    m_importMessages = new ImportMessages(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_importMessages);
    // Qt keeps this action's check mark in step with the panel, also when ImportMessages::end()
    // shows it unasked.
    QAction* toggle = m_importMessages->toggleViewAction();
    toggle->setObjectName("importMessagesShown");
    toggle->setText(tr("Import &Messages"));
    viewMenu.addAction(toggle);
}

void MainWindow::addKeysThatDoNothingHere()
{
    // Not every platform binds Save As, and users reach for it all the same.
    const QKeySequence saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    for (const QList<QKeySequence>& keys : {QKeySequence::keyBindings(QKeySequence::Save), QList{saveAs},
                                            QKeySequence::keyBindings(QKeySequence::Print)}) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this] {
            sayFromMenu([] {
                GetInlineHelp(InfoLevel::Notice)
                    << tr("%1 does not save, export or print: the pattern lives only in this window.")
                           .arg(QCoreApplication::applicationName());
            });
        });
        // No menu lists these actions; adding them to the window is what makes their shortcuts
        // work.
        addAction(action);
    }
}

void MainWindow::newDocument()
{
    // The scene goes first, since the calls below ask the view for its document and must get the
    // new one. Making its stack the active one turns Undo and Redo to it.
    m_view->setScene(std::make_shared<PatternScene>());
    m_framesPanel->followDocument();
    m_undoGroup.addStack(m_view->document()->undoStack());
    m_undoGroup.setActiveStack(m_view->document()->undoStack());
    // The filter is set on the scene, so the remembered choice has to be applied to each new one.
    showOtherSizes(m_showOtherSizes);
}

void MainWindow::showOtherSizes(bool show)
{
    m_showOtherSizes = show;
    ViewFilter filter = m_view->filter();
    filter.setVisible(ViewFilter::OtherSizes, show);
    m_view->scene()->setFilter(filter);
}

// Shows no file dialog and no options panel. Does nothing when no importer is found for the format
// or when it has no use for the document.
void MainWindow::open(const QString& path, const QString& formatName)
{
    const auto importer = m_plugins.createImporter(formatName);
    if (importer && prepareImport(*importer, *m_view->document()))
        import(*importer, path);
}

void MainWindow::askAndImport(const FileFormat& format)
{
    // The document is about to be inspected and perhaps changed, so no half-made gesture may
    // remain in it.
    m_view->tools().stop();
    const auto importer = m_plugins.createImporter(format.name);
    if (!importer || !prepareImport(*importer, *m_view->document()))
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Import %1").arg(format.name), {}, fileDialogFilter(format));
    if (path.isEmpty())
        return;
    // The importer learns the path before its panel is asked for, so the panel can depend on the
    // file. Cancelling the file dialog or the options leaves before import() is reached.
    importer->fileChosen(path);
    QWidget* panel = importer->optionsPanel();
    if (!panel || HostDialogs::confirmImportOptions(*panel, format.name, this))
        import(*importer, path);
}

ProgressDisplay* MainWindow::progressDisplay()
{
    return m_statusBar;
}

void MainWindow::import(Importer& importer, const QString& path)
{
    // The closed options panel must not stay drawn over the pattern while the file is read: the window system takes
    // it away and asks for what lay beneath only through events, which the import does not return to.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Paints at once, where update() would only queue an event for a loop that is not running
    // during the import.
    repaint();
    m_importMessages->begin();
    const bool imported = importFile(importer, path, *m_view->document());
    m_statusBar->showDrawing();
    m_importMessages->end(imported);
    if (imported) {
        // The message or frames panel may just have appeared and narrowed the view. The pending
        // layout is applied now, so that the fit is reckoned with the final size.
        layout()->activate();
        m_view->zoomToFit();
    }
    // The scene draws what arrived when it next gets the chance; until it has, the import is not over for the user,
    // who may not act on it yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_statusBar->hideProgress();
}

void MainWindow::on_actionTextList_triggered()
{
    // Called while a modal dialog is open, the list becomes that dialog's child and so stays above
    // it and can be used.
    QWidget* dialog = QApplication::activeModalWidget();
    HostDialogs::editTextList(dialog ? dialog : this);
}

} // namespace OrvelSystem
