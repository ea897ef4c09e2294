// The application object, through which plug-ins reach what the whole process shares.
#pragma once

#include "mainstay/OrvelClipboard.h"
#include "mainstay/OrvelMainWindow.h"

#include <QApplication>
#include <QList>
#include <QString>

class QTextCodec;

namespace OrvelSystem {

/// The receipt for OrvelApplication::beginCompatSession(). What that sets up lasts, so it need not be kept.
struct RelayBaton {
};

class OrvelApplication : public QApplication
{
    Q_OBJECT

public:
    OrvelApplication(int& argc, char** argv);

    static OrvelApplication* instance();

    /// Null while there is no window.
    OrvelMainWindow* mainWindow() const;
    OrvelClipboard* clipboard() const { return m_clipboard; }
    QString version() const;

    /// Gets ready to read files of other pattern systems, whose texts are in a legacy code page.
    RelayBaton beginCompatSession();
    /// That code page: Windows-1252.
    QTextCodec* codecForCompat();

    /// Tells the user of a failure in a modal box. The text elaborates on the title and may be empty.
    void displayError(const QString& title, const QString& text = {}, QWidget* parent = nullptr) const;

private:
    friend class OrvelMainWindow;

    QList<OrvelMainWindow*> m_windows;
    OrvelClipboard* m_clipboard;
    QTextCodec* m_compatCodec = nullptr;
};

} // namespace OrvelSystem
