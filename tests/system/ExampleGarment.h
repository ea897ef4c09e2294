// The example garment of examples/, as a user who opens it meets it: graded by its rule file, with its sew lines.
#pragma once

#include "support/Import.h"

#include <QFile>
#include <QUndoStack>

#include <memory>

namespace OrvelSystem::Testing {

inline QByteArray example(const QString& name)
{
    QFile file(EXAMPLES_FOLDER "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Imports the garment into the document, and forgets that import's undo step.
inline bool importExampleGarment(const std::shared_ptr<Document>& document)
{
    const bool ok =
        importBytes(
            "t-shirt.dxf", example("t-shirt.dxf"),
            {.options = {.sewLines = true}, .beside = {{"t-shirt.rul", example("t-shirt.rul")}}, .into = document})
            .ok;
    document->undoStack()->clear();
    return ok;
}

} // namespace OrvelSystem::Testing
