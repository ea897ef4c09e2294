#include "Processors/FrameProcessor.h"

#include "Building/ImportStatus.h"

#include <QCoreApplication>

namespace OrvelSystem::Import {

bool FrameProcessor::canImport(const Document* document) const
{
    if (!isImport(document))
        return false;
    m_page->setFrameName(listFrameSetName(document));
    return true;
}

QWidget* FrameProcessor::optionsPanel()
{
    return m_page.get();
}

bool FrameProcessor::initProcessing(QIODevice& /*device*/, const QString& fileName)
{
    m_fileName = fileName;
    return true;
}

bool FrameProcessor::CreateFileContent(QIODevice& device)
{
    // Each element stands on a line of its own: a last line without its line end may be one that the end of the
    // file broke, such as a number that has lost its last digits.
    const QByteArray bytes = device.peek(device.bytesAvailable());
    const QByteArray text = bytes.trimmed();
    m_readWhole = text.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r') ||
                  text.mid(text.lastIndexOf('\n') + 1).trimmed().startsWith('#');
    m_lastLine = bytes.count('\n') + 1;
    attach(m_stream, device);
    return true;
}

bool FrameProcessor::buildDocument(Document& document)
{
    setFrameSet(document, m_page->selectedSet());
    if (!FrameImport::buildDocument(m_stream, document))
        return false;
    if (!m_readWhole)
        Building::addReason(m_fileName, QCoreApplication::translate("FileImporter", "line %1").arg(m_lastLine),
                            QCoreApplication::translate("FileImporter",
                                                        "the file ends without a line end, so its last line may have "
                                                        "been cut short"));
    return true;
}

} // namespace OrvelSystem::Import
