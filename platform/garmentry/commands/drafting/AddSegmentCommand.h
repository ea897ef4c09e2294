// Draws a straight line in the piece that it touches, or as a new piece. While a piece has no outline, lines that are
// drawn end to end become one, and the outline when they close.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Segment2D.h"
#include "mainstay/ViewFilter.h"

#include <QCoreApplication>

namespace OrvelSystem {

class AddSegmentCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(AddSegmentCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// An end within the tolerance of a point or line of the piece is put on it, except that keepDirection leaves the
    /// second end where it is. Where none is drawn, the refusal says why if it can.
    static AddSegmentCommand* create(const std::shared_ptr<Document>& document, const ViewFilter& filter,
                                     const Segment2D& segment, double tolerance, bool keepDirection,
                                     QString* refusal = nullptr);
};

} // namespace OrvelSystem
