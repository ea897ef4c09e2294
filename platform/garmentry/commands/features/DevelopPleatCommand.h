// Makes a pleat across a piece: from three clicks, or from one on or between internal lines that cross the piece.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/info/FoldInfo.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class Selection;

class DevelopPleatCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::DevelopPleatCommand)

public:
    struct PleatData;
    static constexpr int kComplete = 3;

    using DocumentCommand::DocumentCommand;

    /// Takes end A, end B and a place on the side that is to move, and tells how many of them it has. A click that
    /// makes no sense is passed over.
    static int validateClick(const std::shared_ptr<Selection>& pick, std::shared_ptr<PleatData>& data);
    /// Null when the pleat cannot be made; the refusal then says why, where the user can do something about it.
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<PleatData>& data,
                                const PleatInfo& info, QString* refusal = nullptr);

    /// A picked line is to be slashed, and has no width yet. Between two lines the cloth for a pleat is there already.
    static bool isValidForExpressMode(const std::shared_ptr<Selection>& pick, double* widthA, double* widthB);
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                const PleatInfo& info, QString* refusal = nullptr);
};

} // namespace OrvelSystem
