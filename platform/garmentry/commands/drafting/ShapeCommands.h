// Rectangles and ellipses: each becomes a new piece, or a closed internal line of a piece that is there.
//
// A host with a view of its own for finished pieces would lay a shape there with asPiece. This one has a single view,
// so with or without it the shape is a new piece.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Rectangle.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

namespace OrvelSystem {

class CreateRectCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(CreateRectCommand)

public:
    using DocumentCommand::DocumentCommand;

    static CreateRectCommand* create(const std::shared_ptr<Document>& document, const Rectangle& rectangle,
                                     bool asPiece);
    /// From the pick as a corner, in the picked piece or else the first of the selected ones.
    static CreateRectCommand* createAsInternalLines(const std::shared_ptr<Document>& document,
                                                    const QList<std::shared_ptr<Piece>>& selected,
                                                    const std::shared_ptr<Selection>& pick, double width, double height,
                                                    bool asPiece);
};

class CreateEllipseCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(CreateEllipseCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// Eight curves, turned about the centre by the angle. Internal segments go to the piece at the centre, or else to
    /// the first selected one.
    static CreateEllipseCommand* create(const std::shared_ptr<Document>& document, Point2D centre, double rx, double ry,
                                        double angle, bool asPiece, bool asInternalSegments);
};

} // namespace OrvelSystem
