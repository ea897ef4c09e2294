// Recomputes the grading between the ends of a segment, so that every size runs as smoothly as the base size.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/commands/grading/GradingAxis.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class GradeSmoothCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::GradeSmoothCommand)

public:
    enum class Algorithm {
        Progressive = 0,        ///< The grading of one end passes evenly into that of the other.
        KeepAngles = 1,         ///< Every size leaves both ends in the base size's directions.
        EnclosingRectangle = 2, ///< The base line is stretched into the rectangle that each size fills now.
    };
    using Axis = GradingAxis;

    using DocumentCommand::DocumentCommand;

    /// The perpendicular option means something only on a line that bends.
    static bool isValidClick(const std::shared_ptr<Selection>& pick, bool& perpendicularAllowed);
    /// The two flags belong to the progressive algorithm; the others always keep the other axis.
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                Algorithm algorithm, Axis axis, bool keepOther, bool perpendicular,
                                QString* refusal = nullptr);
};

} // namespace OrvelSystem
