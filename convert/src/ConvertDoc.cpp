/*
 * Picks a processor by the file's name, lets it fill the document and turns the outcome into 1 or
 * 0. The work runs inside runImport, and a refusal reports the general error and returns false.
 * Exceptions are caught at the outermost call, shown to the user and end as 0.
 */
#include "ConvertDoc.h"

#include "Building/ImportStatus.h"
#include "Gerber/GerberProcessor.h"
#include "Lectra/LectraProcessor.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QScopeGuard>

#include <memory>

namespace OrvelSystem {
namespace {

// Only the ending of the name counts, in either case: "A.VET" goes to the Lectra processor
// whatever it holds. Null means that no ending matched.
std::unique_ptr<Processor> processorFor(const QString& path)
{
    const auto hasSuffix = [&path](QStringView suffix) { return path.endsWith(suffix, Qt::CaseInsensitive); };
    if (hasSuffix(u".zip"))
        return std::make_unique<GerberProcessor>(path);
    if (hasSuffix(u".vet") || hasSuffix(u".iba"))
        return std::make_unique<LectraProcessor>(path);
    return nullptr;
}

bool convert(const QString& path, Document& document)
{
    const std::unique_ptr<Processor> processor = processorFor(path);
    const auto refuse = [] {
        Building::reportImportError(QCoreApplication::translate("ConvertDoc", "Error Converting File"));
        return false;
    };
    if (!processor) {
        // The specific reason is added before refuse reports the general error.
        Building::addReason(path, QString(),
                            QCoreApplication::translate("ConvertDoc",
                                                        "the file is no Lectra piece (.iba) or variant "
                                                        "(.vet), nor a Gerber archive (.zip), by its name"),
                            InfoLevel::Error);
        return refuse();
    }
    // This comes after the check of the name, so a file that no processor takes begins no session.
    OrvelApplication::instance()->beginCompatSession();
    if (!processor->buildDocument(document))
        return refuse();
    // The converters read each file whole or say what they left out, as the reasons of the import.
    return Building::finishImport("ConvertDoc", document, true);
}

} // namespace
} // namespace OrvelSystem

int convertDoc(const QString& path, OrvelSystem::Document& document)
{
    using OrvelSystem::OrvelApplication;
    try {
        // Announced, with the reasons said at its end, as every import is.
        return OrvelSystem::Building::runImport("ConvertDoc", [&] { return OrvelSystem::convert(path, document); }) ? 1
                                                                                                                    : 0;
    } catch (const std::exception& error) {
        // A DamagedRecord that came this far would show only "damaged record", because what() does
        // not carry its reason.
        OrvelApplication::instance()->displayError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        OrvelApplication::instance()->displayError(
            QCoreApplication::translate("OrvelSystem::OrvelApplication", "Unexpected Error"));
    }
    // Reached only after an exception was caught.
    return 0;
}
