/*
 * Moves points of a piece in the sizes other than the base, and undoes the whole change if it
 * spoils an outline or a fold. `regrade` takes wanted positions for points and `regradeRun` a
 * chain for a whole run; both pass them to `moveGraded`, which keeps lines and marks on the
 * outline, and run inside `regradeUnlessSpoilt`. The base shape is never moved, since every offset
 * is measured from it. The rest are helpers for grading commands: they test picks, lay new chains
 * and mix axes.
 */
#include "garmentry/commands/grading/Regrading.h"

#include "garmentry/commands/Refusal.h"
#include "garmentry/geometry/Loops.h"
#include "garmentry/model/Grading.h"
#include "garmentry/model/LinesOnEdges.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem {
namespace {

Point2D onAxis(GradingAxis axis, Point2D regraded, Point2D other)
{
    return {axis == GradingAxis::Y ? other.x : regraded.x, axis == GradingAxis::X ? other.y : regraded.y};
}

bool anOutlineCrosses(const Shape& shape)
{
    // Only closed outlines of three or more edges are tested.
    return std::ranges::any_of(shape.pathsOf(Path::Role::Outline), [](const Path* outline) {
        return outline->closed && outline->edgeCount() > 2 && crossesItself(outline->chain());
    });
}

/// Each point of a line or mark that lies on a corner of the outline in the base size, with that corner. A size's
/// grading there is the corner's: the line's end and the mark only follow it.
std::unordered_map<Id, Id> cornersUnder(const Shape& base)
{
    std::unordered_map<Id, Id> corners;
    const auto lodge = [&](Id point, Point2D position) {
        for (const Path* outline : base.pathsOf(Path::Role::Outline)) {
            for (const Vertex& corner : outline->vertices) {
                // The first corner found for a point is kept. The test goes by the base size
                // alone, so the link holds in every size, even where the point has drifted from
                // its corner.
                if (corner.position.equals(position, kDrawnToEdge) && corners.try_emplace(point, corner.id).second)
                    return;
            }
        }
    };
    for (const Path& line : base.paths) {
        if (line.role != Path::Role::Outline) {
            for (const Vertex& vertex : line.vertices)
                lodge(vertex.id, vertex.position);
        }
    }
    for (const Mark& mark : base.marks)
        lodge(mark.id, mark.position);
    return corners;
}

/// The edge of an outline that the point, of a line or a mark, lies on, from its start to its end.
std::optional<Run> edgeUnder(const Shape& shape, Id point)
{
    // A curve's control shapes the line between its ends and lies where the curve wants it.
    const bool isMark = std::ranges::any_of(shape.marks, [&](const Mark& mark) { return mark.id == point; });
    // The id of an edge stands for its control and is neither a vertex nor a mark, so it gets no
    // position here.
    const std::optional<Point2D> position = shape.vertex(point) || isMark ? shape.position(point) : std::nullopt;
    const Path* path = shape.pathOf(point);
    if (!position || (path && path->role == Path::Role::Outline))
        return std::nullopt;
    for (const Path* outline : shape.pathsOf(Path::Role::Outline)) {
        if (outline->edgeCount() == 0)
            continue;
        const Chain chain = outline->chain();
        const Chain::Place place = chain.nearest(*position);
        if (chain.pointAt(place).distance(*position) <= kDrawnToEdge)
            return outline->run(place.edge, outline->next(place.edge));
    }
    return std::nullopt;
}

/// Moves the points in one size. Where a point lies on a corner of the outline, the corner moves instead, and what
/// lies on an edge elsewhere slides along that edge to the nearest place: regrading never pulls a line off its edge.
void moveGraded(Shape& shape, const Shape& base, const std::unordered_map<Id, Id>& corners, const Positions& wanted)
{
    Positions moves;
    std::vector<std::pair<Id, Run>> onEdges;
    for (const auto& [point, position] : wanted) {
        const auto corner = corners.find(point);
        // Where the corner is itself among the wanted points, its own position counts, and the
        // line's point is moved like any other.
        if (corner != corners.end() && !wanted.contains(corner->second)) {
            const auto here = shape.position(point);
            const auto cornerHere = shape.position(corner->second);
            if (here && cornerHere)
                moves.try_emplace(corner->second, *cornerHere + (position - *here));
            continue;
        }
        moves[point] = position;
        // Looked up before anything moves, as the point may be off the edge afterwards. It must
        // lie on an edge in the base size too, so one that merely touches an edge in this size
        // stays free.
        if (const auto edge = edgeUnder(shape, point); edge && edgeUnder(base, point))
            onEdges.emplace_back(point, *edge);
    }
    movePoints(shape, moves);
    // Done in a second pass because the edge may have been among the things moved: the point must
    // slide along the edge as it lies now.
    for (const auto& [point, edge] : onEdges) {
        const Chain chain = shape.chain(edge);
        if (!chain.empty())
            shape.movePoint(point, chain.pointAt(chain.nearest(*shape.position(point))));
    }
}

/// Runs the regrading, and takes it back where it would make an outline cross itself in a size where it did not, or
/// pull a fold off the edge that it ran along: cloth folds along a straight line.
bool regradeUnlessSpoilt(PieceContents& contents, const SizeEdit& edit, QString* refusal)
{
    // Crossings and folds are recorded before the edit, because only new damage counts: a size
    // whose outline crossed itself already can still be regraded.
    std::vector<bool> crossed;
    for (std::size_t size = 0; size < contents.sizeCount(); ++size)
        crossed.push_back(anOutlineCrosses(contents.shape(size)));
    const FoldsOnEdges folds(contents);
    const PieceContents before = contents;
    if (!editInEverySize(contents, edit))
        return false;
    const QString outcome = QCoreApplication::translate("OrvelSystem::Regrading", "No change");
    QString spoilt = refusalIn(contents, outcome, [&](std::size_t size) {
        return !crossed[size] && anOutlineCrosses(contents.shape(size))
                   ? QCoreApplication::translate("OrvelSystem::Regrading", "its outline would cross itself")
                   : QString();
    });
    // Folds are checked only if the outlines pass, so just one kind of reason is reported.
    if (spoilt.isEmpty())
        spoilt = foldRefusal(contents, folds, outcome);
    if (spoilt.isEmpty())
        return true;
    // The copy brings back all sizes together, so a refusal in one size never leaves the others
    // changed.
    contents = before;
    if (refusal)
        *refusal = spoilt;
    return false;
}

} // namespace

bool regrade(PieceContents& contents, const std::function<Positions(const Shape& shape, std::size_t size)>& positions,
             QString* refusal)
{
    const std::unordered_map<Id, Id> corners = cornersUnder(contents.base);
    return regradeUnlessSpoilt(
        contents,
        [&](Shape& shape, std::size_t size) {
            // `positions` is not asked about the base size, and the corners were collected before
            // the edit from a shape that stays still.
            if (size != contents.baseIndex())
                moveGraded(shape, contents.base, corners, positions(shape, size));
            return true;
        },
        refusal);
}

bool regradeRun(PieceContents& contents, const Run& run,
                const std::function<Chain(const Chain& present, std::size_t size)>& lay, QString* refusal)
{
    const std::vector<Id> vertices = contents.base.verticesOf(run);
    const std::vector<Id> edges = contents.base.edgesOf(run);
    const std::unordered_map<Id, Id> corners = cornersUnder(contents.base);
    // A run without edges gives false with no reason in `refusal`. Otherwise `lay` must return at
    // least as many edges as the run has, since they are matched by index.
    return !edges.empty() && regradeUnlessSpoilt(
                                 contents,
                                 [&](Shape& shape, std::size_t size) {
                                     if (size == contents.baseIndex())
                                         return true;
                                     const Chain chain = lay(shape.chain(run), size);
                                     // The end goes in first, so if the last vertex is also the
                                     // start of an edge, as can happen in a loop, the start
                                     // written below replaces it.
                                     Positions positions{{vertices.back(), chain.end()}};
                                     for (std::size_t i = 0; i < edges.size(); ++i) {
                                         positions[vertices[i]] = chain.edges[i].start;
                                         // The id of an edge addresses its control. A straight
                                         // edge laid over a curve puts the control in the middle,
                                         // which flattens it.
                                         positions[edges[i]] = chain.edges[i].controlOrMiddle();
                                         // A curve may come to lie on an edge that was straight.
                                         if (Path& path = *shape.pathOf(edges[i]); chain.edges[i].isCurve())
                                             path.vertices[*path.indexOfEdge(edges[i])].control =
                                                 chain.edges[i].control;
                                     }
                                     moveGraded(shape, contents.base, corners, positions);
                                     return true;
                                 },
                                 refusal);
}

std::optional<Run> pickedSegment(const PatternSelection& pick)
{
    const auto run = pick.kind() == Selection::Kind::Edge ? pick.run() : std::nullopt;
    // The length of the line is tested, not the gap between its ends, so a closed loop passes
    // although its ends coincide.
    return run && pick.piece()->base().chain(*run).length() > kSamePlace ? run : std::nullopt;
}

bool hasInnerPoints(const Chain& chain)
{
    return chain.edges.size() > 1 || std::ranges::any_of(chain.edges, &Bezier::isCurve);
}

Chain displaced(const Chain& chain, const OffsetField& field)
{
    // The chain must have some length, as every share is divided by it; `pickedSegment` turns away
    // runs that have none. With edges of 30 and 10, the joint lies at a share of 30 / 40 = 0.75.
    const double length = chain.length();
    double distance = 0.0;
    Point2D start = chain.start() + field(0.0, chain.tangentAt(Chain::Place()));
    Chain result;
    for (const Bezier& edge : chain.edges) {
        const auto moved = [&](double t) {
            return edge.pointAt(t) + field((distance + edge.lengthTo(t)) / length, edge.tangentAt(t));
        };
        // Each edge starts where the last one ended instead of evaluating the field again: at a
        // kink the tangent differs on the two sides, and the chain could come apart.
        Bezier& laid = result.edges.emplace_back(Bezier{start, moved(1.0)});
        // A quadratic curve passes at t = 0.5 halfway between its control and the midpoint of its
        // ends, and this solves for the control: ends at height 0 and a middle at 4 give a control
        // at 8.
        if (edge.isCurve())
            laid.control = moved(0.5) * 2.0 - midpoint(laid.start, laid.end);
        start = laid.end;
        distance += edge.length();
    }
    return result;
}

Chain gradedProgressively(const Chain& base, const Chain& present, bool perpendicular)
{
    const auto direction = [&](Point2D tangent) { return perpendicular ? tangent.angle() : 0.0; };
    // For the perpendicular option both end offsets are expressed relative to the line's
    // direction, blended there, and turned to the tangent at each point. At the ends the two turns
    // cancel, so the present ends are met. Without it the angles are zero: from 0 to 10, a share
    // of 0.25 gives 2.5.
    const Point2D first = (present.start() - base.start()).rotated(-direction(base.edges.front().tangentAt(0.0)));
    const Point2D last = (present.end() - base.end()).rotated(-direction(base.edges.back().tangentAt(1.0)));
    return displaced(
        base, [&](double share, Point2D tangent) { return lerp(first, last, share).rotated(direction(tangent)); });
}

Chain onAxis(GradingAxis axis, Chain regraded, const Chain& other)
{
    for (std::size_t i = 0; i < regraded.edges.size(); ++i) {
        Bezier& edge = regraded.edges[i];
        // A joint belongs to two edges and is written to both. The chain's first start and last
        // end stay as they come, whatever the axis. `other` needs an edge for each one of
        // `regraded`.
        if (i > 0)
            regraded.edges[i - 1].end = edge.start = onAxis(axis, edge.start, other.edges[i].start);
        if (edge.control)
            edge.control = onAxis(axis, *edge.control, other.edges[i].controlOrMiddle());
    }
    return regraded;
}

Point2D offsetFor(const PieceContents& target, std::size_t size, const PieceContents& source,
                  const std::function<Point2D(std::size_t sourceSize)>& sourceOffset)
{
    // Sizes are matched by number, as the same position may mean another size in the other nest. A
    // size that the source lacks gets no offset.
    const SizeNumber number = target.nest.sizeList()[static_cast<qsizetype>(size)].number;
    if (!source.nest.indexOf(number))
        return {};
    // The source may be measured from another base, so its offset at the target's medium size is
    // taken off: 6 for this size and 2 for the medium one leave 4, and the medium size itself gets
    // zero.
    return sourceOffset(source.indexOf(number)) - sourceOffset(source.indexOf(target.nest.mediumSize()));
}

} // namespace OrvelSystem
