/*
 * Adds points to a piece: at a click or a measured offset, where a line crosses it, at asked
 * distances or equal parts of a segment, or as the next vertex of a polygon. Each create changes
 * one piece's contents within a DocumentEdit and finishes that as the undo command; a null result
 * means that nothing was finished. Points on edges go into every size, either at the same place of
 * the same edge or at a distance worked out per size.
 */
#include "garmentry/commands/drafting/PointCommands.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Refusal.h"
#include "garmentry/commands/drafting/Anchor.h"
#include "garmentry/model/Grading.h"
#include "garmentry/scene/PatternSelection.h"
#include "garmentry/scene/Picking.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

bool addKeyPoints(PieceContents& contents, const std::vector<EdgePlace>& places)
{
    // The places name edges as they are before any is split, so they are handed over together and
    // not one after another. What stands there becomes a key point in every size.
    return editInEverySize(contents, [&](Shape& shape, std::size_t) {
        for (const Id vertex : shape.verticesAt(places))
            shape.vertex(vertex)->category = OrvelPoint::Category::Key;
        return true;
    });
}

std::shared_ptr<Piece> pieceAt(const PatternSelection& pick, const PatternSelection& selection)
{
    for (const auto& piece : selection.pieces()) {
        // Where pieces overlap, a selected piece that encloses the click goes before the one that
        // was picked. Picks of other kinds stay with their own piece.
        if (pick.kind() == Selection::Kind::Piece && piece->base().encloses(pick.position()))
            return piece;
    }
    return pick.piece();
}

/// Gives whether the line crosses the path at all.
bool crossings(const Path& path, const Line2D& line, double tolerance, std::vector<EdgePlace>& places)
{
    const Chain chain = path.chain();
    const std::vector<Chain::Place> crossed = chain.intersections(line);
    for (const Chain::Place place : crossed) {
        const auto servesAlready = [&](const Vertex& vertex) {
            return vertex.isKey() && vertex.position.distance(chain.pointAt(place)) <= tolerance;
        };
        // A crossing within the tolerance of a key point at either end of its edge needs no new
        // point. With a tolerance of 0.5, one lying 0.3 from a key corner is left out, but 0.3
        // from an ordinary vertex it is still added.
        if (!servesAlready(path.vertices[place.edge]) && !servesAlready(path.vertices[path.next(place.edge)]))
            places.push_back({path.vertices[place.edge].edge, place.t});
    }
    // Counts the crossings left out as well, so that the caller can tell a line that misses the
    // piece from one whose crossings all have points already.
    return !crossed.empty();
}

} // namespace

AddPointCommand* AddPointCommand::create(const std::shared_ptr<Document>& document,
                                         const std::shared_ptr<Selection>& pick,
                                         const std::shared_ptr<Selection>& currentSelection,
                                         std::shared_ptr<Piece> piece, const std::shared_ptr<Selection>& measuredFrom,
                                         QString* refusal)
{
    const PatternSelection& picked = PatternSelection::of(pick);
    if (!pick || !picked.isValidIn(*document))
        return nullptr;

    DocumentEdit edit(document);
    // A piece that is handed in goes before the pick; without one, a click on nothing starts a new
    // piece.
    if (!piece)
        piece = picked.isEmpty() ? edit.addPiece() : pieceAt(picked, PatternSelection::of(currentSelection));
    PieceContents& contents = edit.contents(piece);
    // A click has been snapped already, and a typed offset must not be.
    const auto exact =
        pickAt({&piece, 1}, ViewFilter(), picked.position(), std::min(picked.tolerance(), kMeasuredTolerance));
    const Anchor from = measuredFrom ? Anchor::on(piece, PatternSelection::of(measuredFrom)) : Anchor{};
    const auto refuse = [&](const QString& why) {
        if (refusal)
            *refusal = why;
        return nullptr;
    };
    if (exact->kind() == Selection::Kind::Point)
        return refuse(tr("No point added: there is a point there already"));
    if (exact->place() && !from.isFree()) {
        const Point2D offset = picked.position() - from.position;
        // The offset is measured from the anchor anew in each size, so the point may come to
        // another place of the edge in each.
        const auto placeIn = [&](const Shape& shape) { return from.measuredOn(shape, *exact->place(), offset); };
        const bool added = editInEverySize(contents, [&](Shape& shape, std::size_t) {
            const Id vertex = shape.vertexAt(placeIn(shape));
            shape.vertex(vertex)->category = OrvelPoint::Category::Key;
            return true;
        });
        if (!added) {
            const auto reasonIn = [&](std::size_t size) {
                return isEndOfEdge(placeIn(contents.shape(size))) ? tr("it would fall on the end of its edge")
                                                                  : QString();
            };
            return refuse(refusalIn(contents, tr("No point added"), reasonIn));
        }
    } else if (exact->place()) {
        // Without an anchor every size takes the same place of the same edge.
        addKeyPoints(contents, {*exact->place()});
    } else if (exact->kind() != Selection::Kind::Point && from.isFree()) {
        contents.base.marks.push_back({picked.position()});
    } else if (exact->kind() != Selection::Kind::Point) {
        const Point2D offset = picked.position() - from.position;
        editInEverySize(contents, [&](Shape& shape, std::size_t) {
            // Off the edges the mark keeps its offset in every size: with the anchor at (10, 0)
            // and the pick at (13, 4), a size that has the anchor at (12, 0) gets its mark at (15,
            // 4).
            shape.marks.push_back({from.positionIn(shape) + offset});
            return true;
        });
    }
    return edit.finish<AddPointCommand>(tr("Add Point"));
}

AddPointAtIntersectCommand* AddPointAtIntersectCommand::create(const std::shared_ptr<Document>& document,
                                                               const std::shared_ptr<Piece>& piece, const Line2D& line,
                                                               double tolerance, QString* refusal)
{
    std::vector<EdgePlace> places;
    bool crosses = false;
    for (const Path& path : piece->base().paths) {
        // Mirror paths and paths without edges are passed over, and so do not count as crossed
        // either.
        if (path.role != Path::Role::Mirror && path.edgeCount() > 0)
            crosses |= crossings(path, line, tolerance, places);
    }
    if (places.empty()) {
        if (refusal)
            *refusal = crosses ? tr("No points added: there are points wherever the line crosses the piece already")
                               : tr("No points added: the line does not cross the piece");
        return nullptr;
    }
    DocumentEdit edit(document);
    addKeyPoints(edit.contents(piece), places);
    return edit.finish<AddPointAtIntersectCommand>(tr("Add Points at Intersection"));
}

AddPointToSegmentCommand* AddPointToSegmentCommand::create(const std::shared_ptr<Document>& document,
                                                           const ViewFilter& filter,
                                                           const std::shared_ptr<Selection>& pick, bool graded,
                                                           const AskDistances& ask)
{
    const PatternSelection& picked = PatternSelection::validIn(*document, pick);
    const auto run = picked.run();
    if (!run || !isShown(picked.path()->role, filter))
        return nullptr;

    DocumentEdit edit(document);
    PieceContents& contents = edit.contents(picked.piece());
    const GradingNest nest = document->gradingNest();
    QList<double> lengths;
    // Graded, there is one length for each size of the document's nest, in its order; otherwise
    // only that of the piece's medium size.
    for (const SizeNumber size : graded ? nest.sizeNumberList() : QList{contents.nest.mediumSize()})
        lengths.append(contents.shape(size).chain(*run).length());
    const QList<double> answers = ask(document, lengths);
    // No answers, or a number of them that does not fit the lengths asked about, ends the command
    // before a point is inserted.
    if (answers.isEmpty() || answers.size() != lengths.size())
        return nullptr;

    std::vector<std::vector<double>> distances;
    const std::size_t mediumRow = nest.indexOf(nest.mediumSize()).value_or(0);
    for (std::size_t size = 0; size < contents.sizeCount(); ++size) {
        const SizeNumber number = contents.nest.sizeNumberList().value(static_cast<qsizetype>(size), nest.mediumSize());
        // The piece's sizes are matched to the answers by size number, not by position, as the
        // answers follow the document's nest. A number missing there takes the medium row.
        // Ungraded, the single answer serves every size as the same distance.
        distances.push_back({answers[graded ? static_cast<qsizetype>(nest.indexOf(number).value_or(mediumRow)) : 0]});
    }
    insertPoints(contents, *run, distances);
    return edit.finish<AddPointToSegmentCommand>(tr("Add Point to Segment"));
}

DivideSegmentCommand* DivideSegmentCommand::create(const std::shared_ptr<Document>& document,
                                                   const std::shared_ptr<Selection>& pick,
                                                   const std::function<int()>& askPartCount)
{
    const PatternSelection& picked = PatternSelection::validIn(*document, pick);
    const auto run = picked.run();
    if (!run)
        return nullptr;

    DocumentEdit edit(document);
    PieceContents& contents = edit.contents(picked.piece());
    // Asked only once the pick has proved to have a run, so that a useless pick brings up no
    // question.
    const int parts = askPartCount();
    std::vector<std::vector<double>> distances(contents.sizeCount());
    for (std::size_t size = 0; size < distances.size(); ++size) {
        const double length = contents.shape(size).chain(*run).length();
        // The parts are equal within each size: a length of 12 in 4 parts gives 3, 6 and 9, and a
        // size with a length of 14 gives 3.5, 7 and 10.5. One part or fewer gives no distances.
        for (int i = 1; i < parts; ++i)
            distances[size].push_back(length * i / parts);
    }
    insertPoints(contents, *run, distances);
    return edit.finish<DivideSegmentCommand>(tr("Divide Segment"));
}

AddPolygonVertexCommand* AddPolygonVertexCommand::create(const std::shared_ptr<Document>& document, Point2D vertex,
                                                         std::shared_ptr<Piece>& piece)
{
    DocumentEdit edit(document);
    // The new piece goes back through the reference, so that the caller can pass it in again and
    // the next vertex joins the same outline.
    if (!piece) {
        piece = edit.addPiece();
        edit.contents(piece).base.paths.push_back({Path::Role::Outline, true, {{vertex}}});
    } else if (Path* outline = edit.contents(piece).base.outline(); outline && !outline->vertices.empty()) {
        // A vertex on the first or last one is not added, as it would make an edge of no length,
        // be it between neighbours or where the outline closes.
        if (!vertex.equals(outline->vertices.front().position, kSamePlace) &&
            !vertex.equals(outline->vertices.back().position, kSamePlace))
            outline->vertices.push_back({vertex});
    }
    return edit.finish<AddPolygonVertexCommand>(tr("Add Polygon Vertex"));
}

} // namespace OrvelSystem
