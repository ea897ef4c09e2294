#include "garmentry/commands/drafting/AddSegmentCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Refusal.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/drafting/Anchor.h"
#include "garmentry/model/Grading.h"
#include "garmentry/scene/Picking.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// The open internal line that ends in the vertex, turned so that it ends there; null if there is none.
Path* lineEndingAt(Shape& shape, Id vertex)
{
    Path* path = vertex ? shape.pathOf(vertex) : nullptr;
    if (!path || path->closed || path->role != Path::Role::Internal)
        return nullptr;
    if (path->vertices.front().id == vertex)
        path->reverse();
    return path->vertices.back().id == vertex ? path : nullptr;
}

/// Continues the line that ends in one vertex with the line that ends in the other, which lies at the same place and
/// goes. A line that meets itself becomes the outline.
void joinLines(Shape& shape, Id kept, Id dropped)
{
    if (!lineEndingAt(shape, kept) || !lineEndingAt(shape, dropped))
        return;
    Path& first = *shape.pathOf(kept);
    Path& second = *shape.pathOf(dropped);
    if (&first == &second) {
        if (first.chain().area() > kSamePlace) {
            first.vertices.pop_back();
            first.closed = true;
            first.role = Path::Role::Outline;
        }
        return;
    }

    second.reverse();
    continueWith(first, second);
    std::erase_if(shape.paths, [id = second.id](const Path& path) { return path.id == id; });
}

/// A free end keeps its distance from the other one.
Segment2D endsIn(const Shape& size, const Anchor& start, const Anchor& end)
{
    const Point2D vector = end.position - start.position;
    if (end.isFree())
        return {start.positionIn(size), end.position + (start.positionIn(size) - start.position)};
    return {start.isFree() ? end.positionIn(size) - vector : start.positionIn(size), end.positionIn(size)};
}

/// A measured end that lands on an edge keeps its distance from the start, which it would not by following the edge.
Anchor endIn(const Shape& shape, const Anchor& start, Anchor end, bool measured)
{
    if (measured && !start.isFree() && end.place && !end.point)
        end.place = start.measuredOn(shape, *end.place, end.position - start.position);
    return end;
}

void addSegment(Shape& shape, const Anchor& start, const Anchor& measuredEnd, bool measured)
{
    const Anchor end = endIn(shape, start, measuredEnd, measured);
    const auto [from, to] = endsIn(shape, start, end);
    shape.verticesAt({start.place.value_or(EdgePlace()), end.place.value_or(EdgePlace())});
    const Path line{Path::Role::Internal, false, {{from}, {to}}};
    shape.paths.push_back(line);
    if (!shape.outline()) {
        joinLines(shape, start.point, line.vertices.front().id);
        joinLines(shape, end.point, line.vertices.back().id);
    }
}

} // namespace

AddSegmentCommand* AddSegmentCommand::create(const std::shared_ptr<Document>& document, const ViewFilter& filter,
                                             const Segment2D& segment, double tolerance, bool keepDirection,
                                             QString* refusal)
{
    const auto atStart = pickAt(*document, filter, segment.p1, tolerance);
    const auto atEnd =
        pickAt(*document, filter, segment.p2, keepDirection ? std::min(kMeasuredTolerance, tolerance) : tolerance);
    DocumentEdit edit(document);
    const auto piece = !atStart->isEmpty() ? atStart->piece() : !atEnd->isEmpty() ? atEnd->piece() : edit.addPiece();

    const Anchor start = Anchor::on(piece, *atStart);
    const Anchor end = Anchor::on(piece, *atEnd);
    const auto draw = [&](Shape& shape, std::size_t) {
        addSegment(shape, start, end, keepDirection);
        return true;
    };
    if (start.position.equals(end.position, kSamePlace))
        return nullptr;
    PieceContents& contents = edit.contents(piece);
    if (!editInEverySize(contents, draw)) {
        const auto reasonIn = [&](std::size_t size) {
            const auto place = endIn(contents.shape(size), start, end, keepDirection).place;
            return place && isEndOfEdge(*place) ? tr("its end would fall on the end of its edge") : QString();
        };
        if (refusal)
            *refusal = refusalIn(contents, tr("No segment drawn"), reasonIn);
        return nullptr;
    }
    return edit.finish<AddSegmentCommand>(tr("Draw Segment"));
}

} // namespace OrvelSystem
