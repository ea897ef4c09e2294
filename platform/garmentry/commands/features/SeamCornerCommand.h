// Chooses the finish of a corner at which two allowances meet. The click is on the corner of the sewing line, or on the
// cut line round it.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/commands/features/SeamCorner.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <utility>

namespace OrvelSystem {

class SeamCornerCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::SeamCornerCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// Reports the finish that the corner has.
    static bool isValidClick(const std::shared_ptr<Selection>& pick, CornerType::Type& type, double& distance);
    /// The directions in which sides 1 and 2 leave the corner.
    static std::pair<Point2D, Point2D> getSewingTangents(const std::shared_ptr<Selection>& pick);
    /// Null, and why in the refusal, where the corner is finished that way already.
    static SeamCornerCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                     CornerType::Type type, double distance, QString* refusal = nullptr);
};

} // namespace OrvelSystem
