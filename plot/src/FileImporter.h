// Runs the import of a plot, cut or frame file and tells the user how it went.
// Everything that depends on the format is the processor's.
#pragma once

#include "Processors/Processor.h"
#include "mainstay/Importer.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class FileImporter : public Importer
{
    Q_DECLARE_TR_FUNCTIONS(FileImporter)

public:
    /// Without a processor the importer silently refuses everything.
    explicit FileImporter(std::shared_ptr<Import::Processor> processor);

    bool canImport(const Document& document) const override;
    QWidget* optionsPanel() override;
    bool importDocument(Document& document, QIODevice* device, const QString& fileName) override;

private:
    bool readAndBuild(Document& document, QIODevice& device);

    std::shared_ptr<Import::Processor> m_processor;
};

} // namespace OrvelSystem
