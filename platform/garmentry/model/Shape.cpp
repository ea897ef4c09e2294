/*
 * Finds, measures and reshapes the paths, marks and texts of one size by id. Everything that takes
 * a Run first has locate turn it into a Span of edge indices, which holds only until vertices are
 * added, removed or renumbered. Cutting goes through vertexAt, which splits edges without changing
 * the shape. replaceRun lays a new chain over a run: movePoint brings the ends and the edges next
 * to them along, and replaceInnerVertices adjusts the number of vertices.
 */
#include "garmentry/model/Shape.h"

#include <algorithm>
#include <utility>

namespace OrvelSystem {
namespace {

/// Where a run lies in its path: edges counted forwards from the first, whichever way the run goes.
struct Span {
    const Path* path = nullptr;
    std::size_t first = 0;
    std::size_t count = 0;
    bool backwards = false;

    /// The run's own i-th edge and i-th vertex, as indices of the path.
    std::size_t edge(std::size_t i) const { return wrapped(backwards ? count - 1 - i : i); }
    // A span of n edges has n + 1 vertices, so i may equal count here, while edge(i) needs i below
    // count. On a whole loop the first and last are the same vertex.
    std::size_t vertex(std::size_t i) const { return wrapped(backwards ? count - i : i); }
    std::size_t wrapped(std::size_t steps) const { return (first + steps) % path->vertices.size(); }
};

/// No edges when the run is not in the shape.
Span locate(const Shape& shape, const Run& run)
{
    const Path* path = shape.pathOf(run.via);
    if (!path)
        return {};
    const auto from = path->indexOfVertex(run.from);
    const auto to = path->indexOfVertex(run.to);
    const auto via = path->indexOfEdge(run.via);
    if (!from || !to || !via)
        return {};

    // An open path has just one way between two vertices, so their order gives the direction. From
    // a vertex to itself there are no edges.
    if (!path->closed)
        return {path, std::min(*from, *to), std::max(*from, *to) - std::min(*from, *to), *to < *from};
    const std::size_t size = path->vertices.size();
    // In a loop of 5 from vertex 3 to 1, ahead is 3. Edge 4 lies 1 step on, so the run goes
    // forwards over edges 3, 4 and 0. Edge 2 lies 4 steps on, so it goes backwards, and its span
    // starts at 1 with 2 edges.
    const std::size_t ahead = *from == *to ? size : (*to + size - *from) % size;
    if ((*via + size - *from) % size < ahead)
        return {path, *from, ahead, false};
    return {path, *to, size - ahead, true};
}

/// Where a control comes to lie when its chord is turned and stretched onto another.
Point2D carriedControl(const Bezier& before, Point2D start, Point2D end)
{
    const Point2D oldChord = before.end - before.start;
    const Point2D arm = before.controlOrMiddle() - before.start;
    // A chord without length has no direction to turn from, so the control just moves along with
    // the start.
    if (oldChord.module() <= kSamePlace)
        return start + arm;
    const Point2D chord = end - start;
    // Splits the arm into parts along and across the old chord and rebuilds it on the new one.
    // With a chord from (0, 0) to (10, 0) and the control at (5, 2), stretching the end to (20, 0)
    // gives (10, 4).
    return start + (chord * oldChord.dot(arm) + chord.perpendicular() * oldChord.cross(arm)) / oldChord.dot(oldChord);
}

/// Gives the span's edges other inner vertices, as many as the chain has.
void replaceInnerVertices(Path& path, const Span& span, Id via, const Chain& chain)
{
    const Id firstOfPath = path.vertices.front().id;
    std::size_t first = span.first;
    // Once the loop starts at the span, the inner vertices lie in one piece of the vector and can
    // be erased and inserted as one range.
    if (path.closed)
        path.startAt(std::exchange(first, 0));

    const std::vector<Vertex> laid = Path::along(chain, path.role, false).vertices;
    // Only the count - 1 vertices between the ends go. Both end vertices stay with their ids, so
    // runs that name them still find them.
    const auto inner = path.vertices.begin() + static_cast<std::ptrdiff_t>(first) + 1;
    path.vertices.insert(path.vertices.erase(inner, inner + static_cast<std::ptrdiff_t>(span.count) - 1),
                         laid.begin() + 1, laid.end() - 1);
    // The caller's run must still be found. Other runs mostly name their first edge, so that keeps its id if it can.
    if (path.vertices[first].edge != via)
        path.vertices[first + (chain.edges.size() > 1 ? 1 : 0)].edge = via;

    // Restores the old start of the loop, unless that vertex was an inner one and is gone. The
    // loop then starts where the span does.
    if (const auto index = path.indexOfVertex(firstOfPath))
        path.startAt(*index);
}

} // namespace

const Path* Shape::pathOf(Id id) const
{
    const auto found = std::ranges::find_if(
        paths, [id](const Path& path) { return path.id == id || path.indexOfVertex(id) || path.indexOfEdge(id); });
    return found == paths.end() ? nullptr : &*found;
}

Path* Shape::pathOf(Id id)
{
    // Dropping const is allowed because this overload is called on a shape that is not const.
    return const_cast<Path*>(std::as_const(*this).pathOf(id));
}

const Vertex* Shape::vertex(Id id) const
{
    for (const Path& path : paths) {
        if (const auto index = path.indexOfVertex(id))
            return &path.vertices[*index];
    }
    return nullptr;
}

Vertex* Shape::vertex(Id id)
{
    return const_cast<Vertex*>(std::as_const(*this).vertex(id));
}

std::optional<Bezier> Shape::edge(Id id) const
{
    for (const Path& path : paths) {
        if (const auto index = path.indexOfEdge(id))
            return path.edge(*index);
    }
    return std::nullopt;
}

std::optional<Point2D> Shape::position(Id id) const
{
    std::optional<Point2D> found;
    forEachPoint([&](Id point, Point2D position) {
        if (point == id)
            found = position;
    });
    return found;
}

bool Shape::contains(Id id) const
{
    // pathOf knows paths, vertices and edges; position finds the remaining points.
    return pathOf(id) || position(id);
}

const Path* Shape::outline() const
{
    const auto found = std::ranges::find(paths, Path::Role::Outline, &Path::role);
    return found == paths.end() ? nullptr : &*found;
}

Path* Shape::outline()
{
    return const_cast<Path*>(std::as_const(*this).outline());
}

std::vector<const Path*> Shape::pathsOf(Path::Role role) const
{
    std::vector<const Path*> found;
    for (const Path& path : paths) {
        if (path.role == role)
            found.push_back(&path);
    }
    return found;
}

bool Shape::encloses(Point2D point) const
{
    return std::ranges::any_of(
        paths, [&](const Path& path) { return path.role == Path::Role::Outline && path.chain().contains(point); });
}

Rectangle Shape::bounds() const
{
    std::optional<Rectangle> box;
    const auto cover = [&](const Rectangle& more) { box = box ? box->united(more) : more; };
    for (const Path& path : paths) {
        for (std::size_t i = 0; i < path.edgeCount(); ++i)
            cover(path.edge(i).bounds());
        if (path.vertices.size() == 1)
            cover({path.vertices[0].position, path.vertices[0].position});
    }
    for (const Mark& mark : marks)
        cover({mark.position, mark.position});
    // Texts count only when there is no path or mark to measure, so a long way to a label does not
    // widen the piece.
    if (!box) {
        for (const PieceText& text : texts)
            cover({text.position, text.position});
    }
    return box.value_or(Rectangle());
}

Chain Shape::chain(const Run& run) const
{
    const Span span = locate(*this, run);
    Chain chain;
    for (std::size_t i = 0; i < span.count; ++i) {
        const Bezier edge = span.path->edge(span.edge(i));
        chain.edges.push_back(span.backwards ? edge.reversed() : edge);
    }
    return chain;
}

std::vector<Id> Shape::edgesOf(const Run& run) const
{
    const Span span = locate(*this, run);
    std::vector<Id> ids;
    for (std::size_t i = 0; i < span.count; ++i)
        ids.push_back(span.path->vertices[span.edge(i)].edge);
    return ids;
}

std::vector<Id> Shape::verticesOf(const Run& run) const
{
    const Span span = locate(*this, run);
    std::vector<Id> ids;
    // One more vertex than edges, and none at all when the run was not found.
    for (std::size_t i = 0; span.count > 0 && i <= span.count; ++i)
        ids.push_back(span.path->vertices[span.vertex(i)].id);
    return ids;
}

bool Shape::isBackwards(const Run& run) const
{
    return locate(*this, run).backwards;
}

EdgePlace Shape::placeAt(const Run& run, double distance) const
{
    const Chain::Place place = chain(run).placeAt(distance);
    // The run must have an edge. On a backwards run the chain's edge is reversed, so 0.25 along it
    // is 0.75 along the path's own edge.
    return {edgesOf(run)[place.edge], isBackwards(run) ? 1.0 - place.t : place.t};
}

Id Shape::vertexAt(EdgePlace place)
{
    Path* path = pathOf(place.edge);
    const auto index = path ? path->indexOfEdge(place.edge) : std::nullopt;
    if (!index)
        return {};

    constexpr double kAtEnd = 1e-9;
    // Next to an end the existing vertex serves, so that no edge of almost no length arises.
    if (place.t <= kAtEnd)
        return path->vertices[*index].id;
    const std::size_t vertex = place.t >= 1.0 - kAtEnd ? path->next(*index) : path->splitEdge(*index, place.t);
    return path->vertices[vertex].id;
}

std::vector<Id> Shape::verticesAt(std::vector<EdgePlace> places)
{
    std::vector<Id> ids;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const EdgePlace cut = places[i];
        const Id from = vertexAt({cut.edge, 0.0});
        const Id to = vertexAt({cut.edge, 1.0});
        ids.push_back(vertexAt(cut));
        // A cut at an end split nothing, so the other places still hold.
        if (ids.back() == from || ids.back() == to)
            continue;
        // Places on the edge just split are measured anew on its halves. Cutting at 0.25 turns 0.5
        // into 1/3 of the second half; cutting at 0.5 first turns 0.25 into 0.5 of the first half,
        // which kept the id.
        for (EdgePlace& place : places) {
            if (place.edge == cut.edge)
                place = place.t <= cut.t ? EdgePlace{cut.edge, place.t / cut.t}
                                         : EdgePlace{vertex(ids.back())->edge, (place.t - cut.t) / (1.0 - cut.t)};
        }
    }
    return ids;
}

void Shape::movePoint(Id id, Point2D position)
{
    Path* path = pathOf(id);
    if (const auto index = path ? path->indexOfVertex(id) : std::nullopt) {
        // The controls are carried before the vertex moves, because path->edge has to give the
        // edges as they were. If the id names an edge, this block is skipped and just its control
        // moves.
        const std::size_t previous = path->previous(*index);
        if (auto& control = path->vertices[previous].control)
            control = carriedControl(path->edge(previous), path->vertices[previous].position, position);
        if (auto& control = path->vertices[*index].control)
            control = carriedControl(path->edge(*index), position, path->vertices[path->next(*index)].position);
    }
    forEachPoint([&](Id point, Point2D& place) {
        if (point == id)
            place = position;
    });
}

bool Shape::replaceRun(const Run& run, const Chain& chain)
{
    Span span = locate(*this, run);
    if (span.count == 0 || chain.empty())
        return false;

    // Moving the ends first carries the curves just outside the run. The controls within it are
    // overwritten below.
    movePoint(run.from, chain.start());
    movePoint(run.to, chain.end());
    Path& path = *pathOf(run.via);
    const Chain forwards = span.backwards ? chain.reversed() : chain;
    if (span.count != chain.edges.size()) {
        replaceInnerVertices(path, span, run.via, forwards);
        // The vertices have been renumbered, so the old indices no longer hold. The run is still
        // found by its ends and via, which were kept.
        span = locate(*this, run);
    }
    // Writes each edge's start and control in path order. The far end of the last edge already got
    // its place from movePoint.
    for (std::size_t i = 0; i < span.count; ++i) {
        Vertex& vertex = path.vertices[span.wrapped(i)];
        vertex.position = forwards.edges[i].start;
        vertex.control = forwards.edges[i].control;
    }
    return true;
}

void Shape::transform(const Transform2D& transform)
{
    forEachPoint([&](Id, Point2D& position) { position = transform.map(position); });
    for (Path& path : paths) {
        for (Vertex& vertex : path.vertices) {
            // Angles are no points, so forEachPoint does not turn them; a notch without an angle
            // of its own is left alone.
            if (vertex.notch && vertex.notch->hasAngle())
                vertex.notch->angle = transform.mapAngle(vertex.notch->angle);
        }
    }
    for (PieceText& text : texts)
        text.angle = transform.mapAngle(text.angle);
}

} // namespace OrvelSystem
