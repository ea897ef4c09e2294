// The host's window: one document in one view, with the tools' palette, the menus and the status bar.
#pragma once

#include "host/Plugins.h"
#include "mainstay/DocumentView.h"
#include "mainstay/OrvelMainWindow.h"

#include <QUndoGroup>

namespace OrvelSystem {

class FramesPanel;
class ImportMessages;
class StatusBar;

class MainWindow : public OrvelMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Plugins& plugins);
    ~MainWindow() override;

    DocumentView& view() const { return *m_view; }
    ProgressDisplay* progressDisplay() override;

    /// Imports with the options that are stored for the format.
    void open(const QString& path, const QString& formatName);

public slots:
    /// The text tool calls this by name.
    void on_actionTextList_triggered();

protected:
    /// A press in the view takes back what a menu said.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Keeps the hint line when the pointer passes over a menu.
    bool event(QEvent* event) override;
    /// Asks before a changed pattern is thrown away, since nothing here saves it.
    void closeEvent(QCloseEvent* event) override;

private:
    void addFileMenu();
    void addEditMenu();
    void showCharacteristics();
    /// What a menu writes to the hint line holds only until the next press in the view or the next tool.
    void sayFromMenu(const std::function<void()>& act);
    void takeBackMenuHint();
    void addViewMenu();
    void addUnitMenu(QMenu& viewMenu);
    void addPalette();
    void addFramesPanel();
    void addImportMessages(QMenu& viewMenu);
    /// The keys that elsewhere save, export or print say why nothing happens.
    void addKeysThatDoNothingHere();
    bool mayDiscard(const QString& title);
    void addToggle(QMenu& menu, const QString& text, const QString& name, bool initial,
                   const std::function<void(bool)>& apply);

    void newDocument();
    void askAndImport(const FileFormat& format);
    void import(Importer& importer, const QString& path);
    void showOtherSizes(bool show);

    Plugins& m_plugins;
    QUndoGroup m_undoGroup;
    DocumentView* m_view;
    StatusBar* m_statusBar;
    FramesPanel* m_framesPanel = nullptr;
    ImportMessages* m_importMessages = nullptr;
    bool m_showOtherSizes = true;
    bool m_actingFromMenu = false;
    bool m_menuHintShown = false;
};

} // namespace OrvelSystem
