/*
 * Offers the DXF dialects to the host from one table, whose rows join a format's name, file filter
 * and processor. The listing, the description and the creation of importers all go through that
 * table, so a listed name is also one that can be looked up. The exported function at the end is
 * where the host gets the factory.
 */
#include "DXFImporterFactory.h"

#include "AAMA/AAMAProcessor.h"
#include "ASTM/ASTMProcessor.h"
#include "Basic/BasicProcessored.h"
#include "Building/FormatTable.h"
#include "DXFImporter.h"
#include "TIIP/TIIPProcessor.h"

namespace OrvelSystem {

namespace {

using Formats = Building::FormatTable<DXF::Processor>;

constexpr const char* kContext = "OrvelSystem::DXFImporter";
constexpr const char* kAamaFilter = "DXF AAMA File (*.dxf *.aam)\n"
                                    "DXF File (*.dxf)\n"
                                    "DXF AAMA File (*.aam)\n";

// The order of the rows is the order in which supportedFormats lists the names.
const Formats kFormats{{
    {"DXF-AAMA", kContext, kAamaFilter, "dxf_aama", 50, Formats::make<DXF::AAMAProcessor>},
    {"DXF-ASTM", kContext, "DXF-ASTM (*.dxf)", "dxf_astm", 51, Formats::make<DXF::ASTMProcessor>},
    {"DXF-TIIP", kContext, "DXF-TIIP (*.dxf)", "dxf_tiip", 52, Formats::make<DXF::TIIPProcessor>},
    {"DXF-Basic", kContext, "DXF-Basic (*.dxf)", "dxf_basic", 53, Formats::make<DXF::BasicProcessored>},
}};

} // namespace

std::vector<QString> DXFImporterFactory::supportedFormats() const
{
    std::vector<QString> names;
    for (const auto& format : kFormats.rows)
        names.emplace_back(format.name);
    return names;
}

bool DXFImporterFactory::describeFormat(const QString& name, FileFormat& format) const
{
    return kFormats.describe(name, format);
}

std::shared_ptr<Importer> DXFImporterFactory::createImporter(const QString& name)
{
    const auto* format = kFormats.find(name);
    // The importer keeps this processor for its whole life, so what is set through its options
    // panel or fileChosen reaches the same object that later builds the document.
    return format ? std::make_shared<DXFImporter>(format->create()) : nullptr;
}

} // namespace OrvelSystem

extern "C" Q_DECL_EXPORT OrvelSystem::ImporterFactory* patternplugin()
{
    // Made on the first call and shared by all later ones. The library owns it, so a caller must
    // not delete the pointer.
    static OrvelSystem::DXFImporterFactory factory;
    return &factory;
}
