// Reads one file format into a document. The host calls the operations in the order in which they stand here.
#pragma once

class QIODevice;
class QString;
class QWidget;

namespace OrvelSystem {

class Document;

class Importer
{
public:
    virtual ~Importer() = default;

    virtual bool canImport(const Document& /*document*/) const { return true; }
    virtual void prepare() {}
    /// Null when there are no options. The panel stays the importer's: the host only borrows it.
    virtual QWidget* optionsPanel() = 0;
    /// Comes once the user has chosen the file and before the panel is shown, so that the panel can open on what the
    /// file says of itself, such as the unit of its lengths.
    virtual void fileChosen(const QString& /*fileName*/) {}
    /// The device is open for reading. After a failure the host puts the document back.
    virtual bool importDocument(Document& document, QIODevice* device, const QString& fileName) = 0;
};

} // namespace OrvelSystem
