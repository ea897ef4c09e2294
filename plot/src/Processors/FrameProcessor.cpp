#include "Processors/FrameProcessor.h"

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

bool FrameProcessor::CreateFileContent(QIODevice& device)
{
    attach(m_stream, device);
    return true;
}

bool FrameProcessor::buildDocument(Document& document)
{
    setFrameSet(document, m_page->selectedSet());
    return FrameImport::buildDocument(m_stream, document);
}

} // namespace OrvelSystem::Import
