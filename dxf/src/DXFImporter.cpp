#include "DXFImporter.h"

#include "Building/ImportStatus.h"
#include "Reading/Grammar.h"
#include "Reading/ParseStop.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QIODevice>

#include <string_view>
#include <utility>

namespace OrvelSystem {

DXFImporter::DXFImporter(std::shared_ptr<DXF::Processor> processor) : m_processor(std::move(processor)) {}

QWidget* DXFImporter::optionsPanel()
{
    return m_processor->optionsPanel();
}

bool DXFImporter::importDocument(Document& document, QIODevice* device, const QString& fileName)
{
    OrvelApplication::instance()->beginCompatSession();
    return m_processor->initProcessing(*device, fileName) &&
           Building::runImport("DXFImporter", [&] { return readAndBuild(document, *device, fileName); });
}

bool DXFImporter::readAndBuild(Document& document, QIODevice& device, const QString& fileName)
{
    const QByteArray data = device.readAll();
    // The text ends at the first zero byte.
    const std::string_view text = data.constData();

    std::size_t stop = 0;
    const auto length = DXF::Grammar(m_processor.get()).parse(text, &stop);
    const auto sayWhereReadingStopped = [&](InfoLevel level) {
        const DXF::ParseStop why = DXF::describeParseStop(text, stop);
        Building::addReason(fileName, why.line > 0 ? tr("line %1").arg(why.line) : QString(), why.what, level);
    };
    if (!length) {
        sayWhereReadingStopped(InfoLevel::Error);
        return Building::reportImportError(tr("Error Parsing DXF File"));
    }
    const bool whole = *length == text.size();
    if (!whole)
        sayWhereReadingStopped(InfoLevel::Warning);
    if (!m_processor->buildDocument(document))
        return Building::reportImportError(tr("Error Processing DXF File"));

    if (whole)
        GetInlineHelp(InfoLevel::Hint) << tr("Import Done");
    else
        GetInlineHelp(InfoLevel::Warning) << tr("Import Done Partially");
    return true;
}

} // namespace OrvelSystem
