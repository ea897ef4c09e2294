// What the importer asks of one file format, in the order in which it asks.
#pragma once

#include "Building/ImportUnit.h"

class QDataStream;
class QIODevice;
class QString;
class QWidget;

namespace OrvelSystem {
class Document;
}

namespace OrvelSystem::Import {

class Processor
{
public:
    using Unit = Building::ImportUnit;

    virtual ~Processor() = default;

    /// May also prepare the options page for the document.
    virtual bool canImport(const Document* /*document*/) const { return true; }
    /// The page stays the processor's.
    virtual QWidget* optionsPanel() = 0;
    /// Takes the options. False cancels the import without a message.
    virtual bool initProcessing(QIODevice& /*device*/, const QString& /*fileName*/) { return true; }
    /// False when the file cannot be read.
    virtual bool CreateFileContent(QIODevice& device) = 0;
    /// Whether that read the file to its end, rather than to where it was cut off.
    virtual bool readWhole() const { return true; }
    /// False when nothing usable came of the file.
    virtual bool buildDocument(Document& document) = 0;

protected:
    /// Sets the stream to read the device as every format does.
    static void attach(QDataStream& stream, QIODevice& device);
};

} // namespace OrvelSystem::Import
