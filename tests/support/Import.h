// Imports through the real library, as `orvel --batch` does. The test program must name that library under LOADS.
#pragma once

#include "garmentry/model/Document.h"
#include "host/Batch.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace OrvelSystem::Testing {

/// The plug-in libraries of this build.
Plugins& plugins();

struct TestFile {
    QString name;
    QByteArray bytes;
};

struct ImportRequest {
    /// By default the suffix decides.
    QString format = {};
    ImportOptions options = {};
    /// Laid into the same folder: a rule table, the pieces of a variant.
    std::vector<TestFile> beside = {};
    std::shared_ptr<Document> into = std::make_shared<Document>();
};

/// `importBytes("front.dxf", bytes, {.format = "DXF-ASTM", .options = {.unit = ImportOptions::Unit::Centimeter}})`
/// gives ok, messages and the document. Message boxes are answered as in a batch run.
ImportResult importBytes(const QString& fileName, const QByteArray& bytes, const ImportRequest& request = {});

} // namespace OrvelSystem::Testing
