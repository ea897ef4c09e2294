/*
 * Runs one import with nobody at the screen and reports how it went. importUnattended() gathers
 * what is said on the way into an ImportResult, while a watcher passes open dialogs to answer().
 * runBatch() prints that result, writes the report and picture if asked for, and folds a failure
 * to write them into the exit code. The document comes back even after a refusal, so listing and
 * report have something to work on.
 */
#include "host/Batch.h"

#include "garmentry/model/Document.h"
#include "host/Import.h"
#include "host/ImportMessages.h"
#include "host/ModalWatcher.h"
#include "host/Picture.h"
#include "host/Report.h"
#include "mainstay/Output.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTextStream>

#include <new>

namespace OrvelSystem {
namespace {

// Clicks the first of Yes, Ignore and Ok that a message box has, so a box with Yes and No goes on.
// Other dialogs, and boxes with none of the three, are rejected, since one left open would hold up
// the run for good.
void answer(QDialog& dialog, QStringList& messages)
{
    if (const auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        messages << wholeText(*box);
        for (const auto preferred : {QMessageBox::Yes, QMessageBox::Ignore, QMessageBox::Ok}) {
            if (QAbstractButton* button = box->button(preferred)) {
                button->click();
                return;
            }
        }
    }
    dialog.reject();
}

// Hands its argument back, so that the caller can fold it into the exit code in the same
// expression.
bool complainUnless(bool written, const QString& path)
{
    if (!written)
        QTextStream(stderr) << "Cannot write '" << path << "'.\n";
    return written;
}

} // namespace

ImportResult importUnattended(Plugins& plugins, const QString& path, const QString& formatName,
                              const ImportOptions& options, std::shared_ptr<Document> document)
{
    ImportResult result{.ok = false, .messages = {}, .document = std::move(document)};
    const auto format = plugins.format(formatName);
    if (!format) {
        result.messages << plugins.problems() << QString("No library reads the format '%1'.").arg(formatName);
        return result;
    }

    // Both lambdas write into result. The watcher is also the context of the connection below,
    // which therefore ends before result does.
    const ModalWatcher watcher([&](QDialog& dialog) { answer(dialog, result.messages); });
    QObject::connect(Output::instance(), &Output::helpShown, &watcher, [&](InfoLevel, const QString& line) {
        if (!line.isEmpty())
            result.messages << line;
    });
    options.storeFor(*format);
    for (const QString& line : options.unusedBy(*format))
        GetInlineHelp(InfoLevel::Notice) << line;
    const auto importer = plugins.createImporter(formatName);
    // Stops at the first step that fails: the file is not read unless there is an importer and it
    // accepts the document.
    result.ok = importer && prepareImport(*importer, *result.document) && importFile(*importer, path, *result.document);
    return result;
}

ExitCode runBatch(Plugins& plugins, const CommandLine& command)
{
    const ImportResult result =
        importUnattended(plugins, command.file, command.formatName, command.options, std::make_shared<Document>());

    QTextStream out(stdout);
    for (const QString& line : result.messages)
        out << line << '\n';
    try {
        for (const QString& line : pieceSummaries(*result.document))
            out << line << '\n';
        for (const FrameSet& set : result.document->frameSets())
            out << set.name << ": " << set.elements.size() << (set.elements.size() == 1 ? " element" : " elements")
                << '\n';
    } catch (const std::bad_alloc&) {
        out << "There was not enough memory to list the imported pieces.\n";
    }

    bool ok = result.ok;
    if (!command.reportPath.isEmpty()) {
        QFile file(command.reportPath);
        bool written = file.open(QIODevice::WriteOnly);
        try {
            written = written && writeJsonReport(file, result.ok, result.messages, *result.document);
        } catch (const std::bad_alloc&) {
            // The pieces are too many to describe, but the caller still learns what happened.
            const QString tooLarge("There was not enough memory to describe the imported pieces.");
            out << tooLarge << '\n';
            // The attempt that ran out of memory may have left half a report, so the file is
            // emptied and written again from its start, with an empty document that needs little
            // memory.
            written = file.resize(0) && file.seek(0) &&
                      writeJsonReport(file, false, result.messages + QStringList(tooLarge), Document());
            ok = false;
        }
        // Written bytes may still sit in the buffer; flushing here lets a full disk count as a
        // failure.
        ok &= complainUnless(written && file.flush(), command.reportPath);
    }
    // Tests result.ok and not ok, so a report that could not be written does not cost the user the
    // picture.
    if (result.ok && !command.picturePath.isEmpty())
        ok &= complainUnless(pictureOf(result.document).save(command.picturePath, "PNG"), command.picturePath);
    return ok ? Succeeded : Failed;
}

} // namespace OrvelSystem
