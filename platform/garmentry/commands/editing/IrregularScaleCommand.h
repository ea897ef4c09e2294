// Moves each point of a stretch by an offset of its own, the same in every size.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>
#include <QList>

#include <memory>

namespace OrvelSystem {

class IrregularScaleCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(IrregularScaleCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// Whether the pick is a point of a line.
    static bool isValidClick(const std::shared_ptr<Selection>& pick);
    /// From the first point to the second, the shorter way round. Empty unless both lie on one line.
    static QList<Point2D> getSelectedPoints(const std::shared_ptr<Selection>& first,
                                            const std::shared_ptr<Selection>& second);

    /// Takes an offset for each of those points. Unless it is permanent, the piece stays as it is and the result
    /// is added as an internal line.
    static IrregularScaleCommand* create(const std::shared_ptr<Document>& document,
                                         const std::shared_ptr<Selection>& first,
                                         const std::shared_ptr<Selection>& second, const QList<Point2D>& offsets,
                                         bool permanent);
};

} // namespace OrvelSystem
