// An import that nobody attends: every dialog is answered at once, and everything said is kept.
#pragma once

#include "host/CommandLine.h"
#include "host/Plugins.h"

#include <QStringList>

#include <memory>

namespace OrvelSystem {

class Document;

struct ImportResult {
    bool ok = false;
    QStringList messages; ///< Inline help, message boxes and error displays, in order.
    std::shared_ptr<Document> document;
};

/// Goes on without a missing rule table, accepts one of another name and cancels file dialogs.
ImportResult importUnattended(Plugins& plugins, const QString& path, const QString& formatName,
                              const ImportOptions& options, std::shared_ptr<Document> document);

/// Imports, prints the messages and the pieces, and writes the report and the picture that were asked for.
ExitCode runBatch(Plugins& plugins, const CommandLine& command);

} // namespace OrvelSystem
