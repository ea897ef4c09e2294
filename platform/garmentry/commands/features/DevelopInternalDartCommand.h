// Makes a diamond dart about a straight internal line. It is widest at the click, and half A is where the line starts.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/info/FoldInfo.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class Selection;

class DevelopInternalDartCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::DevelopInternalDartCommand)

public:
    using DocumentCommand::DocumentCommand;

    static bool isValidClick(const std::shared_ptr<Selection>& pick, double* lengthA, double* lengthB);
    /// Null where the dart cannot be made; the refusal then says why.
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                const InternalDartInfo& info, QString* refusal = nullptr);
};

} // namespace OrvelSystem
