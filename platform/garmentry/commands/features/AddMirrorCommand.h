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

    /// Where some size keeps a straight side from being opened out, the refusal says why.
    static bool isValidClick(const std::shared_ptr<Selection>& pick, QString* refusal = nullptr);
    /// See MirrorCut for the two values. Null where no mirror can be made; where the pick is on a fold, the refusal
    /// then says why.
    static AddMirrorCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                    double cutDistance = 0.0, bool sameValue = false, QString* refusal = nullptr);
};

} // namespace OrvelSystem
