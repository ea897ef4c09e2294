// Runs a DXF import: reads the file, has a processor build its pieces and tells the user how it went.
// Everything that depends on the dialect is the processor's.
#pragma once

#include "Reading/Processor.h"
#include "mainstay/Importer.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class DXFImporter : public Importer
{
    Q_DECLARE_TR_FUNCTIONS(DXFImporter)

public:
    explicit DXFImporter(std::shared_ptr<DXF::Processor> processor);

    QWidget* optionsPanel() override;
    void fileChosen(const QString& fileName) override;
    /// True also for a file that breaks off after its first section: its pieces up to there are imported.
    bool importDocument(Document& document, QIODevice* device, const QString& fileName) override;

private:
    bool readAndBuild(Document& document, QIODevice& device, const QString& fileName);

    std::shared_ptr<DXF::Processor> m_processor;
};

} // namespace OrvelSystem
