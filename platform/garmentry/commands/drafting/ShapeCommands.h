// Rectangles and ellipses, as a pattern maker asks for them:
// - as drafted, the shape goes where it is drawn from, as a segment would: onto the piece there, as a closed internal
//   line that follows that place into every size, or else it is a new piece;
// - asPiece, it is a new piece of its own, even on top of another;
// - as internal segments, it goes into the piece that it is drawn from, or else the first selected one, and without
//   either is declined.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Rectangle.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <optional>

namespace OrvelSystem {

class CreateRectCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(CreateRectCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// The place is the corner or the centre that the rectangle is drawn from.
    static CreateRectCommand* create(const std::shared_ptr<Document>& document, const Rectangle& rectangle,
                                     bool asPiece, Point2D drawnFrom);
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
    /// the first selected one. Drafted, it goes where it is drawn from, the centre unless another place is given.
    static CreateEllipseCommand* create(const std::shared_ptr<Document>& document, Point2D centre, double rx, double ry,
                                        double angle, bool asPiece, bool asInternalSegments,
                                        std::optional<Point2D> drawnFrom = std::nullopt);
};

} // namespace OrvelSystem
