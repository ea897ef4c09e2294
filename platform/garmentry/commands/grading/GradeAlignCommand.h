// Projects the offsets of a manipulator's subject onto a direction.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/commands/grading/GradingManipulator.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

// Flattens the grading offsets of a manipulator's subject onto one direction, by building a
// projection and handing it to mapOffsets, which makes the undo command.
class GradeAlignCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::GradeAlignCommand)

public:
    using DocumentCommand::DocumentCommand;

    static QUndoCommand* create(const std::shared_ptr<Document>& document,
                                const std::shared_ptr<GradingManipulator>& manipulator, double degrees,
                                QString* refusal = nullptr)
    {
        const Point2D along = Point2D::xAxis().rotated(degrees);
        // These are the images of the two axes, without translation. At 90 degrees an offset of
        // (3, 2) becomes (0, 2); at 45, (2, 0) becomes (1, 1).
        const Transform2D projection{along * along.x, along * along.y, {}};
        return manipulator->mapOffsets<GradeAlignCommand>(document, projection, tr("Align Grading"), refusal);
    }
};

} // namespace OrvelSystem
