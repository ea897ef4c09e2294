// The processor of frame files. Garmentry reads them; this adds the page on which the user picks the frame set.
#pragma once

#include "FrameOptionsWidget.h"
#include "Processors/Processor.h"
#include "garmentry/frames/FrameImport.h"

#include <QDataStream>
#include <QString>

#include <memory>

namespace OrvelSystem::Import {

class FrameProcessor : public Processor, public FrameImport
{
public:
    /// Also lists the document's frame sets on the page.
    bool canImport(const Document* document) const override;
    QWidget* optionsPanel() override;
    bool initProcessing(QIODevice& device, const QString& fileName) override;
    bool CreateFileContent(QIODevice& device) override;
    /// False where the file's last line has no line end: it may have been cut short.
    bool readWhole() const override { return m_readWhole; }
    bool buildDocument(Document& document) override;

private:
    QString m_fileName;
    bool m_readWhole = true;
    qsizetype m_lastLine = 0;
    std::unique_ptr<FrameOptionsWidget> m_page = std::make_unique<FrameOptionsWidget>();
    QDataStream m_stream;
};

} // namespace OrvelSystem::Import
