/*
 * Loads the tool and import libraries on first use and finds the one that handles a format. Every
 * request passes through entry(), which remembers each library's symbol, or its failure, by the
 * library's name. On top of it importerFactory() yields one library's factory, and factoryOf()
 * asks the factories in turn until one can describe the format.
 */
#include "host/Plugins.h"

#include "host/ConverterFactory.h"
#include "mainstay/OrvelInit.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>

namespace OrvelSystem {
namespace {

// Plotgate reads this format without listing it.
constexpr auto kUnlistedFormat = "Plot File STD";

constexpr std::pair<const char*, const char*> kFormatBySuffix[] = {
    {"dxf", "DXF-AAMA"}, {"aam", "DXF-AAMA"}, {"plt", "Plot File HPGL"}, {"std", kUnlistedFormat},
    {"iba", "Lectra"},   {"vet", "Lectra"},   {"zip", "Gerber"},
};

// The entry must be a function without arguments that returns a pointer to this very type, as
// nothing checks the cast. A null entry gives a null factory.
template <typename Factory>
Factory* callEntry(QFunctionPointer entry)
{
    return entry ? reinterpret_cast<Factory* (*)()>(entry)() : nullptr;
}

} // namespace

Plugins::Plugins(QString folder) : m_folder(std::move(folder)) {}

QString Plugins::folderBesideProgram()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../" ORVEL_PLUGIN_SUBDIR);
}

ToolFactory* Plugins::toolFactory()
{
    return callEntry<ToolFactory>(entry("markwright", "patternplugin"));
}

std::vector<FileFormat> Plugins::formats()
{
    std::vector<FileFormat> result;
    for (const Library library : kImportLibraries) {
        const ImporterFactory* factory = importerFactory(library);
        if (!factory)
            continue;
        std::vector<QString> names = factory->supportedFormats();
        // The name is offered to every library's factory; describeFormat() below drops it where it
        // is not known.
        if (std::ranges::find(names, kUnlistedFormat) == names.end())
            names.emplace_back(kUnlistedFormat);
        for (const QString& name : names) {
            if (FileFormat format; factory->describeFormat(name, format))
                result.push_back(format);
        }
    }
    return result;
}

std::optional<FileFormat> Plugins::format(const QString& name)
{
    FileFormat format;
    const ImporterFactory* factory = factoryOf(name);
    return factory && factory->describeFormat(name, format) ? std::optional(format) : std::nullopt;
}

std::shared_ptr<Importer> Plugins::createImporter(const QString& name)
{
    ImporterFactory* factory = factoryOf(name);
    return factory ? factory->createImporter(name) : nullptr;
}

// Only the last suffix counts, in either case: "front.v2.PLT" gives "plt" and so "Plot File HPGL".
// An unknown suffix gives a null string.
QString Plugins::formatNameFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto& [known, name] : kFormatBySuffix) {
        if (suffix == known)
            return name;
    }
    return {};
}

QFunctionPointer Plugins::entry(const QString& library, const char* symbol)
{
    // A failed load is remembered as null too, so its message enters m_problems only once. The key
    // leaves out the symbol, so a library must be asked for the same symbol each time.
    const auto [known, isNew] = m_entries.try_emplace(library, nullptr);
    if (!isNew)
        return known->second;

    // Resolving every symbol now turns a library that does not fit the platform into a message, not a later crash.
    QLibrary file(QDir(m_folder).filePath("lib" + library + ".so"));
    // The QLibrary object ends with this call, but the pointers taken from the library are kept,
    // so it must stay loaded.
    file.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    known->second = file.resolve(symbol);
    if (known->second)
        OrvelInit::instance()->run(RunStage::LibrariesLoaded);
    else
        m_problems << tr("The library \"%1\" is not available: %2").arg(library, file.errorString());
    return known->second;
}

ImporterFactory* Plugins::importerFactory(Library library)
{
    if (library != Library::Crossgate)
        return callEntry<ImporterFactory>(
            entry(library == Library::Layergate ? "layergate" : "plotgate", "patternplugin"));

    // This library offers a conversion function instead of a factory. The wrapper around it is
    // made once and owned here, so callers must not delete it.
    if (const QFunctionPointer convertDoc = entry("crossgate", "convertDoc"); convertDoc && !m_converter)
        m_converter = std::make_unique<ConverterFactory>(reinterpret_cast<ConverterFactory::Entry>(convertDoc));
    return m_converter.get();
}

ImporterFactory* Plugins::factoryOf(const QString& formatName)
{
    // Where two libraries describe the same format, the earlier in kImportLibraries wins.
    for (const Library library : kImportLibraries) {
        ImporterFactory* factory = importerFactory(library);
        if (FileFormat format; factory && factory->describeFormat(formatName, format))
            return factory;
    }
    return nullptr;
}

} // namespace OrvelSystem
