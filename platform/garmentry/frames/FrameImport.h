// Reads a frame file into one of a document's frame sets. docs/frame-file.md describes the format.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QDataStream;

namespace OrvelSystem {

class Document;

class FrameImport
{
    Q_DECLARE_TR_FUNCTIONS(FrameImport)

public:
    virtual ~FrameImport() = default;

    /// Every document takes frames: one without a set gets its first.
    virtual bool isImport(const Document* document) const { return document != nullptr; }
    QStringList listFrameSetName(const Document* document) const;
    /// Chooses the set by its position in that list. Without a set there, the frames go to "Set 1".
    void setFrameSet(const Document& document, int index);
    /// Adds all of the file's elements, or none: a line that cannot be used is named in the inline help.
    bool buildDocument(QDataStream& stream, Document& document) const;

private:
    QString m_setName;
};

} // namespace OrvelSystem
