// Turns a segment about its first end, the one nearer to the click, by the same angle in every size.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class SegmentAngleCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(SegmentAngleCommand)

public:
    using DocumentCommand::DocumentCommand;

    static bool isValidClick(const std::shared_ptr<Selection>& pick, Point2D* first, Point2D* second, bool* readOnly);
    /// Null where no segment can be turned, or where turning it would pull a fold line off its edge in some size; the
    /// refusal then says so.
    static SegmentAngleCommand* create(const std::shared_ptr<Document>& document,
                                       const std::shared_ptr<Selection>& pick, double degrees,
                                       QString* refusal = nullptr);
};

} // namespace OrvelSystem
