// Writes a text on a piece, at a point or along one of its lines.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/commands/features/TextInfo.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

namespace OrvelSystem {

class AddTextCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::AddTextCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// The record to start from. For a pick on a line, the anchor becomes the place on it.
    static TextInfo validateClick(const std::shared_ptr<Selection>& current, const std::shared_ptr<Selection>& picked,
                                  Point2D* anchor);

    /// Along the line of a record from validateClick().
    static AddTextCommand* create(const std::shared_ptr<Document>& document, const TextInfo& info);
    /// The text belongs to the piece that it lies on or beside, or else to the selected one; without either it is null.
    static AddTextCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& current,
                                  Point2D position, const QString& text, int letterSize, Qt::Alignment alignment,
                                  double angle);

private:
    static AddTextCommand* add(const std::shared_ptr<Document>& document, const std::shared_ptr<Piece>& piece,
                               const PieceText& text, const std::function<Point2D(const Shape&)>& positionIn);
};

} // namespace OrvelSystem
