// Moves points square onto a straight line. In each size the line passes through that size of the places that define
// it.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Line2D.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class AlignmentCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(AlignmentCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// Without betweenEnds the picked point moves, and the line passes through `point`.
    /// With it the line was drawn from `point - line.direction()` to `point`, both on the picked path,
    /// and the stretch between them becomes straight.
    static AlignmentCommand* create(bool betweenEnds, const std::shared_ptr<Document>& document,
                                    const std::shared_ptr<Selection>& pick, const Line2D& line, Point2D point);
};

} // namespace OrvelSystem
