#include "Building/ImportStatus.h"

#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QMessageBox>
#include <QScopeGuard>

namespace OrvelSystem::Building {

bool runImport(const char* context, const std::function<bool()>& import)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard(QApplication::restoreOverrideCursor);
    GetInlineHelp(InfoLevel::Hint).briefly() << QCoreApplication::translate(context, "Now Importing, Please Wait...");
    try {
        return import();
    } catch (...) {
        GetInlineHelp(InfoLevel::Hint).briefly()
            << QCoreApplication::translate(context, "Unexpected error while importing.");
        return false;
    }
}

bool reportImportError(const QString& text)
{
    GetInlineHelp(InfoLevel::Error).briefly() << text;
    return false;
}

void warnDuringImport(const QString& text)
{
    const bool waiting = QApplication::overrideCursor() != nullptr;
    QApplication::restoreOverrideCursor();
    QMessageBox::warning(OrvelApplication::instance()->mainWindow(), QString(), text, QMessageBox::Ok,
                         QMessageBox::NoButton);
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace OrvelSystem::Building
