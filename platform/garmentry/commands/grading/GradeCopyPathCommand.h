// Pastes the grading along one segment onto another. The ends nearer the two clicks correspond, and so do the places
// at the same share of each length.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class GradeCopyPathCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::GradeCopyPathCommand)

public:
    struct SourceInfo;

    using DocumentCommand::DocumentCommand;

    /// Null unless the pick is of an edge. It keeps the grading as it is now.
    static std::shared_ptr<SourceInfo> isValidSource(const std::shared_ptr<Selection>& pick);
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<SourceInfo>& source,
                                const std::shared_ptr<Selection>& target, QString* refusal = nullptr);
};

} // namespace OrvelSystem
