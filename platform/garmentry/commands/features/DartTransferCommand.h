// Moves a part of a dart's width into another dart with the same apex, or into a slash: a straight internal line from
// that apex to the outline.
#pragma once

#include "garmentry/commands/DocumentCommand.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class Selection;

class DartTransferCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::DartTransferCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// A picked dart gives, and a picked slash receives. Of several partners, the one nearest to the pick is meant.
    static bool isValidClick(const std::shared_ptr<Selection>& pick, double* largest);
    /// The value is a part of the giving dart's width, or a length.
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                bool isFraction, double value);
};

} // namespace OrvelSystem
