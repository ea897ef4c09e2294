// Closes a dart, wholly or in part, and opens a new one from its apex to another place of the outline.
#pragma once

#include "garmentry/commands/DocumentCommand.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class Selection;

class DartPivotCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::DartPivotCommand)

public:
    struct PivotData;
    static constexpr int kComplete = 2;

    using DocumentCommand::DocumentCommand;

    /// Takes the dart and then the place, and tells how many of them it has. A click that makes no sense is passed
    /// over.
    static int validateClick(const std::shared_ptr<Selection>& pick, std::shared_ptr<PivotData>& data);
    static double getDartWidth(const PivotData& data);
    /// The value is a part of the dart's width, or a length. Unless its grading is kept, the apex becomes one point for
    /// all sizes.
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<PivotData>& data,
                                bool isFraction, double value, bool keepGrading);
};

} // namespace OrvelSystem
