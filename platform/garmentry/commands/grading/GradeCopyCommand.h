// Pastes the grading of one point onto another, which may lie on another piece.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class GradeCopyCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::GradeCopyCommand)

public:
    /// The source's offsets are turned to the target's line, then mirrored, then rotated.
    struct Param {
        bool replace = true; ///< Otherwise they are added to the target's.
        bool copyX = true;
        bool copyY = true;
        bool perpendicular = false; ///< What is square to the source's line becomes square to the target's.
        bool symmetryX = false;     ///< About the x axis.
        bool symmetryY = false;
        double rotation = 0.0;
    };

    using DocumentCommand::DocumentCommand;

    static bool isValidSource(const std::shared_ptr<Selection>& pick);
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& source,
                                const std::shared_ptr<Selection>& target, const Param& param,
                                QString* refusal = nullptr);
};

} // namespace OrvelSystem
