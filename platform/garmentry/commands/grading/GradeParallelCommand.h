// Lays a segment parallel to its base size, at a distance for each size. A positive distance lies outside a loop, and
// to the left of an open line as seen from the end nearer the click.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>
#include <QMap>

#include <memory>

namespace OrvelSystem {

class GradeParallelCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::GradeParallelCommand)

public:
    using DocumentCommand::DocumentCommand;

    static bool isValidClick(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick);
    /// A size without a distance stays as it is. With `calculateExtremities` each parallel ends where it meets the
    /// neighbouring edges of its size; otherwise those come to meet it.
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                const QMap<SizeNumber, double>& distances, bool calculateExtremities,
                                QString* refusal = nullptr);
};

} // namespace OrvelSystem
