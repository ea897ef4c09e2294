// Mirrors the offsets of a manipulator's subject about a direction.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/commands/grading/GradingManipulator.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

// Builds a reflection from the given angle and leaves it to the manipulator's `mapOffsets` to
// apply it to each offset vector.
class GradeSymmetryCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::GradeSymmetryCommand)

public:
    using DocumentCommand::DocumentCommand;

    static QUndoCommand* create(const std::shared_ptr<Document>& document,
                                const std::shared_ptr<GradingManipulator>& manipulator, double degrees,
                                QString* refusal = nullptr)
    {
        // Offsets are vectors from the base position, so the mirror line must pass through the
        // origin. An offset along the line is unchanged, and one of 10 across it becomes -10.
        const Transform2D mirror = Transform2D::reflection(Line2D(degrees, Point2D::origin()));
        return manipulator->mapOffsets<GradeSymmetryCommand>(document, mirror, tr("Symmetry Grading"), refusal);
    }
};

} // namespace OrvelSystem
