// Cuts a piece along an internal line up to a hinge at its first end, the one nearer to the click, and swings the
// smaller side about the hinge.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class SlashAndSpreadCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(SlashAndSpreadCommand)

public:
    using DocumentCommand::DocumentCommand;

    static bool isValidClick(const std::shared_ptr<Selection>& pick, Point2D* first, Point2D* second);
    /// The measure is the gap at the second end, the same in every size. A negative one overlaps the sides.
    static SlashAndSpreadCommand* create(const std::shared_ptr<Document>& document,
                                         const std::shared_ptr<Selection>& pick, double measure);
};

} // namespace OrvelSystem
