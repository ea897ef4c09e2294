/*
 * Makes a single conversion function look like a factory with importers. The table of filters
 * decides which formats are offered and described, and each importer made here passes the file's
 * path on to that one function.
 */
#include "host/ConverterFactory.h"

#include <QCoreApplication>

namespace OrvelSystem {
namespace {

constexpr std::pair<const char*, const char*> kFilters[] = {
    {"Lectra", QT_TRANSLATE_NOOP("ConverterFactory", "Lectra File (*.iba *.vet)")},
    {"Gerber", QT_TRANSLATE_NOOP("ConverterFactory", "Gerber Archive (*.zip)")},
};

class Conversion : public Importer
{
public:
    explicit Conversion(ConverterFactory::Entry convertDoc) : m_convertDoc(convertDoc) {}

    QWidget* optionsPanel() override { return nullptr; }

    // The device goes unused because the function takes a path. It reports success by a number
    // other than 0.
    bool importDocument(Document& document, QIODevice* /*device*/, const QString& fileName) override
    {
        return m_convertDoc(fileName, document) != 0;
    }

private:
    ConverterFactory::Entry m_convertDoc;
};

} // namespace

std::vector<QString> ConverterFactory::supportedFormats() const
{
    std::vector<QString> names;
    for (const auto& [name, filter] : kFilters)
        names.emplace_back(name);
    return names;
}

bool ConverterFactory::describeFormat(const QString& name, FileFormat& format) const
{
    for (const auto& [known, filter] : kFilters) {
        if (name == known) {
            // The table holds the untranslated text, which is only marked for translation there,
            // so it is translated here, when the application's language can be known.
            format = {name, QCoreApplication::translate("ConverterFactory", filter), name.toLower()};
            return true;
        }
    }
    return false;
}

// The name is not passed on: the same function serves both formats and is told nothing but the
// path and the document.
std::shared_ptr<Importer> ConverterFactory::createImporter(const QString& /*name*/)
{
    return std::make_shared<Conversion>(m_convertDoc);
}

} // namespace OrvelSystem
