// Makes one segment of the two that meet at the picked point, so that they are measured and changed as one.
//
// Two lines that end there become one line, also when the other is a loose line that is a piece of its own. A line
// whose ends then meet is closed, and is the outline of a piece that had none.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class AttachSegmentsCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(AttachSegmentsCommand)

public:
    using DocumentCommand::DocumentCommand;

    static AttachSegmentsCommand* create(const std::shared_ptr<Document>& document,
                                         const std::shared_ptr<Selection>& pick);
};

} // namespace OrvelSystem
