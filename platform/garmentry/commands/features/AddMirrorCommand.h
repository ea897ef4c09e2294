// Opens a piece out about the clicked straight side of its outline.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

namespace OrvelSystem {

class AddMirrorCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::AddMirrorCommand)

public:
    using DocumentCommand::DocumentCommand;

    static bool isValidClick(const std::shared_ptr<Selection>& pick);
    /// See MirrorCut for the two values.
    static AddMirrorCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                    double cutDistance = 0.0, bool sameValue = false);
};

} // namespace OrvelSystem
