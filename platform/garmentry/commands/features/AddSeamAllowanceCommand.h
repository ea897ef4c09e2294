// Gives sides of a piece an allowance, in place of any that they have. A click on a line means what pickedSides() says,
// one on a cut line that allowance, and one inside the piece its whole outline.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/commands/features/SeamAllowance.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

namespace OrvelSystem {

class AddSeamAllowanceCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::AddSeamAllowanceCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// Appends both ends of each side to the points.
    static bool isValidClick(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                             NumberedEnds& points);
    static AddSeamAllowanceCommand* create(const std::shared_ptr<Document>& document,
                                           const std::shared_ptr<Selection>& pick, const SeamAllowanceInfo& info);
};

} // namespace OrvelSystem
