#include "host/Import.h"

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

namespace OrvelSystem {
namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Import)
};

bool fail(const QString& title, const QString& details = {})
{
    OrvelApplication::instance()->displayError(title, details);
    return false;
}

bool isFinite(const Document& document)
{
    return std::ranges::all_of(document.pieces(), [](const auto& piece) { return piece->contents().isFinite(); });
}

} // namespace

bool prepareImport(Importer& importer, const Document& document)
{
    if (!importer.canImport(document))
        return fail(Texts::tr("This kind of file cannot be imported into the document."));
    importer.prepare();
    return true;
}

bool importFile(Importer& importer, const QString& path, Document& document)
{
    // A device, a pipe or a folder may never end, or never begin: only a file is read.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        return fail(Texts::tr("Cannot read \"%1\".").arg(path),
                    Texts::tr("It is no file but a folder, a device or a pipe, so it was not read."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Texts::tr("Cannot read \"%1\".").arg(path), file.errorString());

    bool explained = false;
    // Where the last line said was a hint, such as "Import Done", a refusal after it must still be said.
    bool lastWasHint = false;
    const QObject listener;
    QObject::connect(Output::instance(), &Output::helpShown, &listener, [&](InfoLevel level) {
        explained = true;
        lastWasHint = level == InfoLevel::Hint;
    });
    const auto read = [&] {
        if (!importer.importDocument(document, &file, path))
            return false;
        return isFinite(document) || fail(Texts::tr("The file holds coordinates that are no numbers."));
    };

    const QString name = QFileInfo(path).fileName();
    bool ok = false;
    try {
        ok = DocumentCommand::record(document, Texts::tr("Import %1").arg(name), read);
    } catch (const std::bad_alloc&) {
        fail(Texts::tr("Unexpected error while importing."),
             Texts::tr("There was not enough memory to read the file."));
    } catch (const std::exception& error) {
        fail(Texts::tr("Unexpected error while importing."), QString::fromLocal8Bit(error.what()));
    }
    GetInfoBox()->clear(InfoField::Progress);
    if (!ok && (!explained || lastWasHint))
        GetInlineHelp(InfoLevel::Error) << Texts::tr("\"%1\" was not imported.").arg(name);
    return ok;
}

} // namespace OrvelSystem
