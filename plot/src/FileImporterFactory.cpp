#include "FileImporterFactory.h"

#include "Building/FormatTable.h"
#include "FileImporter.h"
#include "Processors/FrameProcessor.h"
#include "Processors/StrokeProcessors.h"

namespace OrvelSystem {

namespace {

using Formats = Building::FormatTable<Import::Processor>;

constexpr const char* kFrame = "Frame";
constexpr const char* kHpgl = "Plot File HPGL";
constexpr const char* kStd = "Plot File STD";
constexpr const char* kCutFile = "Cut File ANSI";

const Formats kFormats{{
    {kFrame, "OrvelSystem::FrameImporter", "Frame File (*.txt)", "orvel_frame", 0,
     Formats::make<Import::FrameProcessor>},
    {kHpgl, "OrvelSystem::HPGLImporter", "HPGL2 Plot File (*.plt)", "plt_hpgl", 54,
     Formats::make<Import::PlotGGTProcessor>},
    {kStd, "OrvelSystem::HPGLImporter", "STD Plot File (*.std)", "plt_std", 55,
     Formats::make<Import::PlotSTDProcessor>},
    {kCutFile, "OrvelSystem::CutImporter", "Text File (*.txt)", "cut_ansi", 56,
     Formats::make<Import::CutFileProcessor>},
}};

} // namespace

std::vector<QString> FileImporterFactory::supportedFormats() const
{
    return {kFrame, kHpgl, kCutFile};
}

bool FileImporterFactory::describeFormat(const QString& name, FileFormat& format) const
{
    return kFormats.describe(name, format);
}

std::shared_ptr<Importer> FileImporterFactory::createImporter(const QString& name)
{
    const auto* format = kFormats.find(name);
    return std::make_shared<FileImporter>(format ? format->create() : nullptr);
}

} // namespace OrvelSystem

extern "C" Q_DECL_EXPORT OrvelSystem::ImporterFactory* patternplugin()
{
    static OrvelSystem::FileImporterFactory factory;
    return &factory;
}
