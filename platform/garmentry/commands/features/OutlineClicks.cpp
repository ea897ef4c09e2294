/*
 * Collects places on a piece's closed outline and turns the first two into vertices, beside tests
 * of whether a drawn line is straight or ends on that outline. A place is kept as an edge and a
 * parameter along it, so that it can be looked up in the shape of another size. The places hold
 * while the piece still has the contents seen at the first click; after a change add() refuses and
 * count() forgets them.
 */
#include "garmentry/commands/features/OutlineClicks.h"

#include "garmentry/commands/Slash.h"
#include "garmentry/commands/features/FoldFeature.h"
#include "garmentry/model/Grading.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

const Path* closedOutline(const Shape& shape)
{
    const Path* outline = shape.outline();
    return outline && outline->closed && outline->edgeCount() > 0 ? outline : nullptr;
}

// At t = 0 or t = 1 the vertex there must be free, in between the edge itself. The place must lie
// on a path of the base shape.
bool isFree(const PieceContents& piece, EdgePlace place)
{
    const Path& path = *piece.base.pathOf(place.edge);
    const std::size_t edge = *path.indexOfEdge(place.edge);
    const Id element = place.t <= 0.0   ? path.vertices[edge].id
                       : place.t >= 1.0 ? path.vertices[path.next(edge)].id
                                        : place.edge;
    return !belongsToFold(piece, element);
}

} // namespace

std::optional<EdgePlace> freePlaceOnOutline(const PatternSelection& pick, const Piece& piece)
{
    // The pick may name something else that lies there too, such as the end of an internal line.
    const Path* outline = closedOutline(piece.base());
    if (!outline || outline->chain().distanceFrom(pick.point()) > pick.tolerance())
        return std::nullopt;
    const EdgePlace place = nearestPlace(*outline, pick.point());
    return isFree(piece.contents(), place) ? std::optional(place) : std::nullopt;
}

bool isFreeStraightLine(const PieceContents& piece, const Path& path)
{
    if (path.role != Path::Role::Internal || path.closed || path.edgeCount() == 0)
        return false;
    // No flattened point may stray more than 0.05 cm from the chord: a bow of 0.04 passes, one of
    // 0.06 does not. The chord must be longer than that too, which rules out a line that returns
    // to its start.
    const Chain line = path.chain();
    const Chain chord{{{line.start(), line.end()}}};
    const auto isOnChord = [&](Point2D point) { return chord.distanceFrom(point) <= kDrawingTolerance; };
    return chord.length() > kDrawingTolerance && std::ranges::all_of(line.flattened(), isOnChord) &&
           !belongsToFold(piece, path.vertices.front().edge);
}

Id vertexUnder(PieceContents& piece, Id lineEnd)
{
    const auto position = [lineEnd](const Shape& shape) { return *shape.position(lineEnd); };
    return insertPointNear(piece, nearestPlace(*piece.base.outline(), position(piece.base)), position);
}

bool endsOnOutline(const PieceContents& piece, Point2D end)
{
    const Path* outline = closedOutline(piece.base);
    return outline && outline->chain().distanceFrom(end) <= kDrawingTolerance &&
           isFree(piece, nearestPlace(*outline, end));
}

int OutlineClicks::count()
{
    if (!isCurrent())
        places.clear();
    return static_cast<int>(places.size());
}

bool OutlineClicks::add(const PatternSelection& pick)
{
    // The first click chooses the piece. The cast assigns the piece and its contents and leaves
    // the places alone.
    if (places.empty() && pick.piece())
        static_cast<ClickedPiece&>(*this) = of(pick.piece());
    const std::optional<EdgePlace> place = isCurrent() ? freePlaceOnOutline(pick, *piece) : std::nullopt;
    if (!place)
        return false;
    places.push_back(*place);
    // point() reads from the list, so the new place goes in first and comes out again if it falls
    // on the first one.
    if (places.size() > 1 && point(0, piece->base()).distance(point(1, piece->base())) <= kDrawingTolerance) {
        places.pop_back();
        return false;
    }
    return true;
}

Point2D OutlineClicks::point(std::size_t click, const Shape& shape) const
{
    return shape.edge(places[click].edge)->pointAt(places[click].t);
}

// Needs two places. The ids are overwritten size by size and the last ones returned, which relies
// on a vertex having the same id in every size.
std::pair<Id, Id> OutlineClicks::makeVertices(PieceContents& working) const
{
    std::vector<Id> vertices;
    editInEverySize(working, [&](Shape& shape, std::size_t) {
        vertices = shape.verticesAt(places);
        for (const Id vertex : vertices)
            shape.vertex(vertex)->category = OrvelPoint::Category::Key;
        return true;
    });
    return {vertices[0], vertices[1]};
}

} // namespace OrvelSystem
