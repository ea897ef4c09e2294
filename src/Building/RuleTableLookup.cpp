/*
 * Finds the rule table for an imported file and loads it into the caller's table. A file beside
 * the import is tried first, and the user is asked for one only if there is none and the import
 * names a table. Each candidate is accepted, refused or exchanged for another pick, until one is
 * accepted or no path is left. The caller hands over an empty table and gets it back empty unless
 * the result is Loaded.
 */
#include "Building/RuleTableLookup.h"

#include "Building/ImportStatus.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelMainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace OrvelSystem::Building {

namespace {

// The context under which the translations of these texts are looked up; another name here would
// lose them.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::DXFImporter)
};

QWidget* dialogParent()
{
    return OrvelApplication::instance()->mainWindow();
}

QString fileBeside(const QFileInfo& imported)
{
    // The order is a preference: .rul wins over .grt. Only the last suffix is replaced, so
    // "coat.v2.dxf" looks for "coat.v2.rul".
    for (const char* suffix : {".rul", ".grt"})
        // Only a file: a pipe of that name would never end.
        if (const QString name = imported.completeBaseName() + suffix; QFileInfo(imported.dir(), name).isFile())
            return imported.dir().absoluteFilePath(name);
    return {};
}

QString pickFile(const QFileInfo& imported)
{
    // Empty when the user cancels, which ends the search.
    return QFileDialog::getOpenFileName(dialogParent(), Texts::tr("Select Grade Rule Table"),
                                        imported.dir().absolutePath(), Texts::tr("Rule Table File (*.rul *.grt)"));
}

bool wantsToPickFile(const RuleTableLookup& lookup)
{
    return QMessageBox::question(dialogParent(), lookup.missingTitle, lookup.missingText,
                                 QMessageBox::Ok | QMessageBox::Ignore, QMessageBox::Ok) == QMessageBox::Ok;
}

QMessageBox::StandardButton askAboutOtherName()
{
    return QMessageBox::warning(
        dialogParent(), Texts::tr("Grade Rule Table"),
        Texts::tr(
            "The name of the grade rule table is different from the one specified in DXF file. Import it anyway?"),
        QMessageBox::Open | QMessageBox::Yes | QMessageBox::Ignore, QMessageBox::Yes);
}

enum class Outcome { Accepted, Refused, PickAnother };

/// A table whose sample size is none of its sizes grades from its first size, and says so.
Outcome accepted(const QString& path, const RuleTable& table)
{
    // The count guards the call of front() below.
    if (!table.listsSampleSize() && table.sizeCount() > 0)
        addReason(path, QString(),
                  Texts::tr("its sample size %1 is not among its sizes, so its first size %2 is taken for it")
                      .arg(quoted(QString::fromLatin1(table.sampleSize)),
                           quoted(QString::fromLatin1(table.getSizeList().front()))));
    return Outcome::Accepted;
}

Outcome tryFile(const QString& path, const std::string& tableName, RuleTable& table, double scale,
                const RuleTableLookup& lookup)
{
    QFile file(path);
    // Both tests are needed: a file can be read to its end and still have a flaw, and one that
    // cannot be opened fails without any.
    if (!table.parse(file, scale) || table.flaw()) {
        // The pieces come without its grading, and the user is told why.
        const RuleTable::Flaw flaw =
            table.flaw().value_or(RuleTable::Flaw{QString(), Texts::tr("the file cannot be opened")});
        addLoss(path, flaw.where, Texts::tr("%1, so its grading was not used").arg(flaw.what));
        return lookup.offerAnotherFile ? Outcome::PickAnother : Outcome::Refused;
    }
    // Compared byte for byte, so a name in another case already brings up the question.
    if (table.name() == tableName)
        return accepted(path, table);
    switch (askAboutOtherName()) {
    case QMessageBox::Ignore:
        return Outcome::Refused;
    case QMessageBox::Open:
        return Outcome::PickAnother;
    default:
        return accepted(path, table);
    }
}

} // namespace

RuleTableSearch lookUpRuleTable(const QString& importedPath, const std::string& tableName, RuleTable& table,
                                double scale, const RuleTableLookup& lookup)
{
    const QFileInfo imported(importedPath);
    QString path = fileBeside(imported);
    if (path.isEmpty() && !tableName.empty() && wantsToPickFile(lookup))
        path = pickFile(imported);

    RuleTableSearch search = RuleTableSearch::NothingRead;
    while (!path.isEmpty()) {
        const Outcome outcome = tryFile(path, tableName, table, scale, lookup);
        if (outcome == Outcome::Accepted)
            return RuleTableSearch::Loaded;
        // Drops the sizes and rules of the refused file, which would otherwise mix with those of
        // the next one.
        table.clear();
        // Stays the result if the user then cancels the next pick, so a refused file is told apart
        // from no file at all.
        search = RuleTableSearch::Refused;
        path = outcome == Outcome::PickAnother ? pickFile(imported) : QString();
    }
    return search;
}

} // namespace OrvelSystem::Building
