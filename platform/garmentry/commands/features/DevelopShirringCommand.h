// Shirrs the clicked side of a piece, or two sides: those that are selected, or those of a shirring that is clicked.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/commands/features/Shirring.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

namespace OrvelSystem {

class DevelopShirringCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::DevelopShirringCommand)

public:
    struct Click {
        bool isValid = false;
        bool oneSide = true;
    };

    using DocumentCommand::DocumentCommand;

    /// Fills in what the sides are now.
    static Click validateClick(const std::shared_ptr<Selection>& pick, ShirringInfo::Param* sideA,
                               ShirringInfo::Param* sideB);
    static Click validateClick(const std::shared_ptr<Selection>& pick, double* lengthA, double* lengthB);

    // Side B is null for a shirring of one side. Where the sides cannot take the lengths, the refusal says why.
    static DevelopShirringCommand* create(const std::shared_ptr<Document>& document,
                                          const std::shared_ptr<Selection>& pick, const ShirringInfo::Param* sideA,
                                          const ShirringInfo::Param* sideB, QString* refusal = nullptr);
    static DevelopShirringCommand* create(const std::shared_ptr<Document>& document,
                                          const std::shared_ptr<Selection>& pick, const double* addedA,
                                          const double* addedB, QString* refusal = nullptr);
};

} // namespace OrvelSystem
