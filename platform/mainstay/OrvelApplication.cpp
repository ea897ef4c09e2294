/*
 * Sets up what the process shares: its names, clipboard, key monitor, window list and legacy
 * codec. Windows enter and leave the list themselves, and error boxes take their default parent
 * from it.
 */
#include "mainstay/OrvelApplication.h"

#include "mainstay/KeyboardMonitor.h"
#include "mainstay/Length.h"

#include <QMessageBox>
#include <QTextCodec>

namespace OrvelSystem {

OrvelApplication::OrvelApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_clipboard(new OrvelClipboard(this))
{
    // OrvelDialog makes its QSettings without arguments, which then go by these two names, so they
    // must be set before a dialog loads its state.
    setOrganizationName("Orvel");
    setApplicationName("Orvel");
    setApplicationVersion(ORVEL_VERSION);
    qRegisterMetaType<Length>();
    qRegisterMetaType<Angle>();
    installEventFilter(KeyboardMonitor::instance());
}

OrvelApplication* OrvelApplication::instance()
{
    return qobject_cast<OrvelApplication*>(QCoreApplication::instance());
}

OrvelMainWindow* OrvelApplication::mainWindow() const
{
    // The newest window wins; when it is destroyed, the one before it takes over.
    return m_windows.isEmpty() ? nullptr : m_windows.last();
}

QString OrvelApplication::version() const
{
    return applicationVersion();
}

RelayBaton OrvelApplication::beginCompatSession()
{
    // Looked up once and kept. After a failed lookup the pointer stays null and the next call
    // tries again.
    if (!m_compatCodec)
        m_compatCodec = QTextCodec::codecForName("Windows-1252");
    return {};
}

QTextCodec* OrvelApplication::codecForCompat()
{
    beginCompatSession();
    return m_compatCodec;
}

void OrvelApplication::displayError(const QString& title, const QString& text, QWidget* parent) const
{
    QMessageBox box(QMessageBox::Critical, applicationName(), title, QMessageBox::Ok, parent ? parent : mainWindow());
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(text);
    box.exec();
}

} // namespace OrvelSystem
