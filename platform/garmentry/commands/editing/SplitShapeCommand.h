// Cuts a piece in two along an internal line that crosses it. The halves stay where they were; the larger one remains
// the piece, and both keep its name and its information.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class SplitShapeCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(SplitShapeCommand)

public:
    using DocumentCommand::DocumentCommand;

    static SplitShapeCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick);
};

} // namespace OrvelSystem
