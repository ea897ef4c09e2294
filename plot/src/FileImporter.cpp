#include "FileImporter.h"

#include "Building/ImportStatus.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <utility>

namespace OrvelSystem {

FileImporter::FileImporter(std::shared_ptr<Import::Processor> processor) : m_processor(std::move(processor)) {}

bool FileImporter::canImport(const Document& document) const
{
    return m_processor && m_processor->canImport(&document);
}

QWidget* FileImporter::optionsPanel()
{
    return m_processor ? m_processor->optionsPanel() : nullptr;
}

bool FileImporter::importDocument(Document& document, QIODevice* device, const QString& fileName)
{
    if (!m_processor)
        return false;
    OrvelApplication::instance()->beginCompatSession();
    if (!m_processor->initProcessing(*device, fileName))
        return false;
    return Building::runImport("FileImporter", [&] { return readAndBuild(document, *device); });
}

bool FileImporter::readAndBuild(Document& document, QIODevice& device)
{
    if (!m_processor->CreateFileContent(device))
        return Building::reportImportError(tr("Error Parsing File"));
    if (!m_processor->buildDocument(document))
        return Building::reportImportError(tr("Error Processing File"));
    return Building::finishImport("FileImporter", document, m_processor->readWhole());
}

} // namespace OrvelSystem
