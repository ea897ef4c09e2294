// The commands that add points. None of them changes the shape of any size.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Line2D.h"
#include "mainstay/Selection.h"
#include "mainstay/ViewFilter.h"

#include <QCoreApplication>
#include <QList>

#include <functional>

namespace OrvelSystem {

/// On an edge the point splits it, inside a piece it is an internal point, and elsewhere it starts a new piece.
class AddPointCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(AddPointCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// A piece that is given gets the point wherever it lies. Of pieces that overlap, a selected one gets it.
    /// A point that was measured from a point or a line of the piece keeps that distance from it in every size.
    /// Where no point can be added, the refusal says why.
    static AddPointCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                   const std::shared_ptr<Selection>& currentSelection, std::shared_ptr<Piece> piece,
                                   const std::shared_ptr<Selection>& measuredFrom = nullptr,
                                   QString* refusal = nullptr);
};

/// A point wherever a line crosses the base size of a piece, unless one lies within the tolerance already.
class AddPointAtIntersectCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(AddPointAtIntersectCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// Where no point can be added, the refusal says why.
    static AddPointAtIntersectCommand* create(const std::shared_ptr<Document>& document,
                                              const std::shared_ptr<Piece>& piece, const Line2D& line, double tolerance,
                                              QString* refusal = nullptr);
};

/// A point at a distance along the picked segment, from the end that is nearer to the pick.
class AddPointToSegmentCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(AddPointToSegmentCommand)

public:
    /// Gets the segment's length, or when graded its length in each of the document's sizes, and gives as many
    /// distances, or none to cancel.
    using AskDistances = std::function<QList<double>(std::shared_ptr<Document>, const QList<double>& lengths)>;

    using DocumentCommand::DocumentCommand;

    static AddPointToSegmentCommand* create(const std::shared_ptr<Document>& document, const ViewFilter& filter,
                                            const std::shared_ptr<Selection>& pick, bool graded,
                                            const AskDistances& ask);
};

/// Divides the picked segment into parts of equal length, in every size.
class DivideSegmentCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(DivideSegmentCommand)

public:
    using DocumentCommand::DocumentCommand;

    static DivideSegmentCommand* create(const std::shared_ptr<Document>& document,
                                        const std::shared_ptr<Selection>& pick,
                                        const std::function<int()>& askPartCount);
};

/// One corner of a polygon that is drawn click by click.
class AddPolygonVertexCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(AddPolygonVertexCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// An empty pointer is filled with the new piece. A corner on the last one or on the first is declined.
    static AddPolygonVertexCommand* create(const std::shared_ptr<Document>& document, Point2D vertex,
                                           std::shared_ptr<Piece>& piece);
};

} // namespace OrvelSystem
