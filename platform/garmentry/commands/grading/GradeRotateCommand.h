// Turns the offsets of a manipulator's subject, each about its own point.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/commands/grading/GradingManipulator.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

// Passes a rotation to the manipulator's `mapOffsets`, which applies it to the offset vectors and
// not to the positions of the points.
class GradeRotateCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::GradeRotateCommand)

public:
    using DocumentCommand::DocumentCommand;

    static QUndoCommand* create(const std::shared_ptr<Document>& document,
                                const std::shared_ptr<GradingManipulator>& manipulator, double degrees,
                                QString* refusal = nullptr)
    {
        // An offset of (10, 0) turned by 180 degrees becomes (-10, 0); a zero offset stays zero,
        // so a point without grading does not move.
        return manipulator->mapOffsets<GradeRotateCommand>(document, Transform2D::rotation(degrees),
                                                           tr("Rotate Grading"), refusal);
    }
};

} // namespace OrvelSystem
