/*
 * Moves points at right angles onto a straight line, in the base and in the graded sizes. One way
 * moves a single picked point, and the other straightens the stretch of a path between two places,
 * where it first makes sure of a vertex. Both compare each size with a copy of the base and shift
 * the line by the difference, so that grading survives the alignment. If either way fails, the
 * edit is dropped without being finished and no command is given.
 */
#include "garmentry/commands/editing/AlignmentCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/PointMoves.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/Slash.h"
#include "garmentry/model/Grading.h"
#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// How far a place of the piece moves from the base to this size; nothing for a place that is not on the piece.
std::optional<Point2D> gradingAt(const Shape& base, const Shape& size, Point2D place)
{
    constexpr double kOnPiece = 1e-5;
    // Marks are looked at before paths, so a mark that lies on a line answers with its own grading
    // and not with that of the line.
    for (const Mark& mark : base.marks) {
        if (mark.position.equals(place, kOnPiece))
            return *size.position(mark.id) - mark.position;
    }
    for (const Path& path : base.paths) {
        if (path.edgeCount() == 0 || path.chain().distanceFrom(place) > kOnPiece)
            continue;
        // The same edge and parameter are read in both shapes. On a straight edge whose ends move
        // by (0, 0) and (2, 0), the middle moves by (1, 0). Subtracting the base edge's own point,
        // and not the place, keeps the small distance from the line out of the result.
        const auto [edge, t] = nearestPlace(path, place);
        return size.edge(edge)->pointAt(t) - base.edge(edge)->pointAt(t);
    }
    return std::nullopt;
}

/// Gives whether any of the points had to move.
bool moveOnto(Shape& shape, const std::vector<Id>& points, const Line2D& line)
{
    Positions moved;
    for (const Id point : points) {
        if (const Point2D position = *shape.position(point); !line.project(position).equals(position, kSamePlace))
            moved[point] = line.project(position);
    }
    // Must be read before the resting points are added below, after which the map is no longer
    // empty.
    const bool moves = !moved.empty();
    // Those that lie on the line already must not be carried off it by their neighbours.
    for (const Id point : points)
        moved.try_emplace(point, *shape.position(point));
    movePoints(shape, moved);
    return moves;
}

bool alignPoint(PieceContents& contents, Id point, const Line2D& line, Point2D anchor)
{
    // A copy, because the gradings are measured against the base as it was before the edit.
    const Shape base = contents.base;
    return editInEverySize(contents, [&](Shape& shape, std::size_t) {
        // A place of another piece says nothing about this one's sizes, so the point then keeps its own grading.
        const Point2D ownGrading = *shape.position(point) - *base.position(point);
        // If the anchor moves by (0, 1) in a size, a level line through it is raised by 1 there.
        // The point moves only across the line, so its grading along the line stays.
        moveOnto(shape, {point}, line.translated(gradingAt(base, shape, anchor).value_or(ownGrading)));
        return true;
    });
}

/// Of the lines that may meet at the click, the one that both ends lie on.
const Path* pathThrough(const Shape& shape, const Segment2D& ends, double tolerance)
{
    // Both ends must be near the same path. A path that only one of them touches, such as a line
    // crossing there, is passed over.
    const auto found = std::ranges::find_if(shape.paths, [&](const Path& path) {
        const Chain chain = path.chain();
        return !chain.empty() && chain.distanceFrom(ends.p1) <= tolerance && chain.distanceFrom(ends.p2) <= tolerance;
    });
    return found == shape.paths.end() ? nullptr : &*found;
}

Id vertexNear(PieceContents& contents, Id path, Point2D point)
{
    // The place is found once, in the base, and the same edge and parameter then say where the
    // point lies in the other sizes.
    const EdgePlace place = nearestPlace(*contents.base.pathOf(path), point);
    return insertPointNear(contents, place,
                           [&](const Shape& shape) { return shape.edge(place.edge)->pointAt(place.t); });
}

bool straighten(Shape& shape, const Run& run, const Line2D& line)
{
    // The vertices move first, because the chain read next must already have their new positions
    // when it replaces the run.
    bool changed = moveOnto(shape, shape.verticesOf(run), line);
    Chain chain = shape.chain(run);
    // Dropping a control counts as a change, so a curve whose vertices are already on the line
    // still gives true.
    for (Bezier& edge : chain.edges)
        changed |= std::exchange(edge.control, std::nullopt).has_value();
    shape.replaceRun(run, chain);
    return changed;
}

bool alignStretch(PieceContents& contents, const Segment2D& ends, double tolerance)
{
    const Path* path = pathThrough(contents.base, ends, tolerance);
    if (!path)
        return false;
    // Only the id is used from here on, since inserting points can make the pointer to the path
    // stale.
    const Id pathId = path->id;
    const Id from = vertexNear(contents, pathId, ends.p1);
    // Looked up after the first vertex is in, because that insertion can split an edge and
    // renumber those behind it.
    const Id to = vertexNear(contents, pathId, ends.p2);
    if (from == to || !contents.base.contains(from) || !contents.base.contains(to))
        return false;

    // Copied after both insertions, so that it has the two vertices, and before the stretch is
    // straightened.
    const Shape base = contents.base;
    // The run is chosen on the base and used for the other sizes too, so the same vertices are
    // straightened throughout.
    const Run run = shorterWay(base, from, to);
    bool changed = false;
    const bool done = editInEverySize(contents, [&](Shape& shape, std::size_t) {
        const auto graded = [&](Point2D end, Id vertex) {
            return end + *shape.position(vertex) - *base.position(vertex);
        };
        // Each drawn end takes the movement of its vertex, not its position. An end at (0, 0)
        // whose vertex goes from (0.1, 0) to (0.1, 2) becomes (0, 2). If the two ends coincide in
        // a size there is no line, and the alignment fails.
        const Line2D line(graded(ends.p1, from), graded(ends.p2, to));
        changed |= line.isValid() && straighten(shape, run, line);
        return line.isValid();
    });
    return done && changed;
}

} // namespace

AlignmentCommand* AlignmentCommand::create(bool betweenEnds, const std::shared_ptr<Document>& document,
                                           const std::shared_ptr<Selection>& pick, const Line2D& line, Point2D point)
{
    const PatternSelection& picked = PatternSelection::validIn(*document, pick);
    if (picked.isEmpty() || !line.isValid())
        return nullptr;

    DocumentEdit edit(document);
    PieceContents& contents = edit.contents(picked.piece());
    const bool aligned =
        betweenEnds ? alignStretch(contents, {point - line.direction(), point}, picked.tolerance())
                    : picked.kind() == Selection::Kind::Point && alignPoint(contents, picked.id(), line, point);
    return aligned ? edit.finish<AlignmentCommand>(tr("Align Points")) : nullptr;
}

} // namespace OrvelSystem
