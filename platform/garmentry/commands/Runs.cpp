/*
 * Walks the vertices and edges of a path in either direction, and splits or joins them. An edge
 * has the index of the vertex that it leaves in the path's direction, and the index arithmetic
 * here rests on that. A run may go against its path, so isBackwards() decides which neighbouring
 * edge or side is meant.
 */
#include "garmentry/commands/Runs.h"

#include <cmath>

namespace OrvelSystem {
namespace {

/// The edge by which the path goes on from the run's end. An open line that ends there has none with that index.
std::size_t edgeAfter(const Shape& shape, const Run& run)
{
    const Path& path = *shape.pathOf(run.to);
    const std::size_t end = *path.indexOfVertex(run.to);
    // Against the path, the way on is the edge that arrives at the end vertex, which is stored
    // with the vertex before it.
    return shape.isBackwards(run) ? path.previous(end) : end;
}

} // namespace

Run forwards(const Shape& shape, const Run& run)
{
    return shape.isBackwards(run) ? run.reversed() : run;
}

Segment2D chordOf(const Shape& shape, const Run& run)
{
    return {shape.vertex(run.from)->position, shape.vertex(run.to)->position};
}

bool hasInsideOnLeft(const Shape& shape, const Run& run)
{
    const Path& path = *shape.pathOf(run.via);
    // A positive area puts the inside on the left of the path's own direction; a backwards run
    // swaps the sides.
    return path.closed && (path.chain().signedArea() > 0.0) != shape.isBackwards(run);
}

Run shorterWay(const Shape& shape, Id from, Id to)
{
    const Path& path = *shape.pathOf(from);
    const std::size_t first = *path.indexOfVertex(from);
    const std::size_t last = *path.indexOfVertex(to);
    const Run ahead = path.run(first, last);
    const Run back = path.run(last, first).reversed();
    if (!path.closed)
        return first < last ? ahead : back;
    return shape.chain(ahead).length() <= shape.chain(back).length() ? ahead : back;
}

Run onwards(const Shape& shape, const Run& run, Id to)
{
    return {run.to, to, shape.pathOf(run.to)->vertices[edgeAfter(shape, run)].edge};
}

std::optional<Run> segmentAfter(const Shape& shape, const Run& run)
{
    const Path& path = *shape.pathOf(run.to);
    const std::size_t edge = edgeAfter(shape, run);
    if (edge >= path.edgeCount())
        return std::nullopt;
    const Run around = path.runAround(edge);
    return onwards(shape, run, shape.isBackwards(run) ? around.from : around.to);
}

std::vector<Run> stretchesOf(const Path& path, const std::function<bool(Id edge)>& isChosen, double cornerTurn)
{
    const auto chosen = [&](std::size_t edge) { return edge < path.edgeCount() && isChosen(path.vertices[edge].edge); };
    const auto breaksAt = [&](std::size_t vertex) {
        return !chosen(vertex) || !chosen(path.previous(vertex)) || std::abs(path.turnAt(vertex)) >= cornerTurn;
    };

    std::vector<Run> stretches;
    for (std::size_t from = 0; from < path.edgeCount(); ++from) {
        if (!chosen(from) || !breaksAt(from))
            continue;
        // May wrap past vertex 0: with edges 3 and 0 of a closed path of four chosen, the run
        // starts at 3, passes 0 and ends at 1.
        std::size_t to = path.next(from);
        while (!breaksAt(to))
            to = path.next(to);
        stretches.push_back(path.run(from, to));
    }
    // Without a single break, a chosen edge 0 means that the whole loop is chosen, and no vertex
    // above could start it.
    if (stretches.empty() && chosen(0))
        stretches.push_back(path.run());
    return stretches;
}

void subdivideEdge(Shape& shape, Id edge, int stretches)
{
    // Cuts from the far end, so that the edge's id stays with what is left: for three stretches at
    // 2/3, then at 1/2 of the rest, which is 1/3.
    for (int left = stretches; left > 1; --left)
        shape.vertex(shape.vertexAt({edge, (left - 1.0) / left}))->category = OrvelPoint::Category::OnCurve;
}

void weld(Vertex& kept, const Vertex& dropped)
{
    kept.edge = dropped.edge;
    kept.control = dropped.control;
    if (!kept.notch)
        kept.notch = dropped.notch;
}

void continueWith(Path& line, const Path& next)
{
    weld(line.vertices.back(), next.vertices.front());
    // The front vertex of next is skipped, as the weld has merged it.
    line.vertices.insert(line.vertices.end(), next.vertices.begin() + 1, next.vertices.end());
}

} // namespace OrvelSystem
