/*
 * Reads one file into a document as a recorded command and sees to it that a refusal is explained.
 * prepareImport() comes first and asks whether the importer takes the document; importFile() then
 * checks the path, opens the file and runs the importer. decodeFileName() and encodeFileName()
 * carry names that are not valid UTF-8 through QString, so that such files can be opened too.
 */
#include "host/Import.h"

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace OrvelSystem {
namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Import)
};

// Returns false so that a caller can report and refuse in one statement.
bool fail(const QString& title, const QString& details = {})
{
    OrvelApplication::instance()->displayError(title, details);
    return false;
}

// Looks at the pieces; a document without pieces passes.
bool isFinite(const Document& document)
{
    return std::ranges::all_of(document.pieces(), [](const auto& piece) { return piece->contents().isFinite(); });
}

/// Bytes that are no UTF-8 stand in a file name as the lone surrogates U+DC80 to U+DCFF.
constexpr char16_t kByteMark = 0xDC00;

// Where Qt would encode the name to other bytes, it would look for another file. The file is then
// opened by its real bytes, and QFile takes over the handle and closes it.
bool opensByItsBytes(QFile& file, const QString& path)
{
    const QByteArray bytes = encodeFileName(path);
    if (bytes == QFile::encodeName(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    const int handle = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
    return handle >= 0 && file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

} // namespace

bool prepareImport(Importer& importer, const Document& document)
{
    if (!importer.canImport(document))
        return fail(Texts::tr("This kind of file cannot be imported into the document."));
    importer.prepare();
    return true;
}

// A name that survives the way to QString and back is kept as Qt decodes it. Otherwise the whole
// name is marked byte by byte: 0x41 stays "A", while 0xE9 becomes U+DCE9, from which
// encodeFileName() gets 0xE9 back by subtracting 0xDC00.
QString decodeFileName(const QByteArray& bytes)
{
    const QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) == bytes)
        return name;
    QString marked;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        marked += code < 0x80 ? QChar(code) : QChar(static_cast<char16_t>(kByteMark + code));
    }
    return marked;
}

QByteArray encodeFileName(const QString& name)
{
    if (!std::ranges::any_of(
            name, [](QChar c) { return c.unicode() >= kByteMark + 0x80 && c.unicode() <= kByteMark + 0xFF; }))
        return QFile::encodeName(name);
    QByteArray bytes;
    for (const QChar c : name)
        bytes += static_cast<char>(c.unicode() >= kByteMark ? c.unicode() - kByteMark : c.unicode());
    return bytes;
}

bool importFile(Importer& importer, const QString& path, Document& document)
{
    // A device, a pipe or a folder may never end, or never begin: only a file is read.
    struct stat status {
    };
    // If stat fails, as for a missing file, the code goes on, and the failed opening below reports
    // the reason.
    if (::stat(encodeFileName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return fail(Texts::tr("Cannot read \"%1\".").arg(path),
                    Texts::tr("It is no file but a folder, a device or a pipe, so it was not read."));
    QFile file;
    if (!opensByItsBytes(file, path))
        return fail(Texts::tr("Cannot read \"%1\".").arg(path),
                    file.errorString().isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString());

    bool explained = false;
    // Where the last line said was a hint, such as "Import Done", a refusal after it must still be said.
    bool lastWasHint = false;
    // The connection ends with this object, which is declared after the two flags and so is gone
    // before them.
    const QObject listener;
    QObject::connect(Output::instance(), &Output::helpShown, &listener, [&](InfoLevel level) {
        explained = true;
        lastWasHint = level == InfoLevel::Hint;
    });
    // The check for finite numbers is part of the recorded step, so bad coordinates make the step
    // return false just as the importer's own refusal does.
    const auto read = [&] {
        if (!importer.importDocument(document, &file, path))
            return false;
        return isFinite(document) || fail(Texts::tr("The file holds coordinates that are no numbers."));
    };

    const QString name = QFileInfo(path).fileName();
    bool ok = false;
    // Importers may throw on a bad file. bad_alloc is itself a std::exception, so it must be
    // caught first to get its own message; after either one, ok is still false.
    try {
        ok = DocumentCommand::record(document, Texts::tr("Import %1").arg(name), read);
    } catch (const std::bad_alloc&) {
        fail(Texts::tr("Unexpected error while importing."),
             Texts::tr("There was not enough memory to read the file."));
    } catch (const std::exception& error) {
        fail(Texts::tr("Unexpected error while importing."), QString::fromLocal8Bit(error.what()));
    }
    GetInfoBox()->clear(InfoField::Progress);
    // An importer that failed after a warning or an error has said enough; one that was silent, or
    // whose last word was a hint, gets this line.
    if (!ok && (!explained || lastWasHint))
        GetInlineHelp(InfoLevel::Error) << Texts::tr("\"%1\" was not imported.").arg(name);
    return ok;
}

} // namespace OrvelSystem
