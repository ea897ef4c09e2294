// Grades the points between two ends by where they lie along the way.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/commands/grading/GradingAxis.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class GradeDistributeCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::GradeDistributeCommand)

public:
    using Axis = GradingAxis;
    struct DistributionData;
    static constexpr int kComplete = 2;

    using DocumentCommand::DocumentCommand;

    /// Takes a point as the first end, then another of the same line as the second, and tells how many ends there are.
    /// On a loop the run is the shorter way between them.
    static int validateClick(const std::shared_ptr<Selection>& pick, std::shared_ptr<DistributionData>& data);
    /// The whole segment of a picked edge; null if that has nothing between its ends.
    static std::shared_ptr<DistributionData> validForExpressMode(const std::shared_ptr<Selection>& pick);

    /// With one axis, the inner points lose their grading on the other unless it is kept.
    static QUndoCommand* create(const std::shared_ptr<Document>& document,
                                const std::shared_ptr<DistributionData>& data, Axis axis, bool keepOther,
                                QString* refusal = nullptr);
};

} // namespace OrvelSystem
