/*
 * Stores a line as vertices, each of which also carries the id and control of the edge that leaves
 * it. Edge i thus runs from vertex i to the next, and on an open path the last vertex's edge data
 * is unused. Whatever inserts, turns or rotates vertices must keep that pairing.
 */
#include "garmentry/model/Path.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// A joint that turns by fewer degrees than this is no corner.
constexpr double kSmoothTurn = 5.0;

std::optional<std::size_t> indexIn(const std::vector<Vertex>& vertices, Id id, Id Vertex::*field)
{
    const auto found = std::ranges::find(vertices, id, field);
    if (found == vertices.end())
        return std::nullopt;
    return found - vertices.begin();
}

} // namespace

Path Path::along(const Chain& chain, Role role, bool closed)
{
    Path path{role, closed};
    for (const Bezier& edge : chain.edges)
        path.vertices.push_back({.position = edge.start, .control = edge.control});
    if (!closed && !chain.empty())
        path.vertices.push_back({chain.end()});

    for (std::size_t i = 1; i < chain.edges.size(); ++i) {
        // Only a joint of two curves can become a mere point on the curve; a straight edge on
        // either side keeps its end a key point, however small the turn.
        if (chain.edges[i - 1].isCurve() && chain.edges[i].isCurve() && std::abs(path.turnAt(i)) < kSmoothTurn)
            path.vertices[i].category = OrvelPoint::Category::OnCurve;
    }
    return path;
}

std::size_t Path::edgeCount() const
{
    // Four vertices make four edges when closed and three when open.
    return vertices.size() < 2 ? 0 : vertices.size() - (closed ? 0 : 1);
}

Bezier Path::edge(std::size_t index) const
{
    return {vertices[index].position, vertices[next(index)].position, vertices[index].control};
}

Chain Path::chain() const
{
    Chain chain;
    chain.edges.reserve(edgeCount());
    for (std::size_t i = 0; i < edgeCount(); ++i)
        chain.edges.push_back(edge(i));
    return chain;
}

std::optional<std::size_t> Path::indexOfVertex(Id vertex) const
{
    return indexIn(vertices, vertex, &Vertex::id);
}

std::optional<std::size_t> Path::indexOfEdge(Id edge) const
{
    const auto index = indexIn(vertices, edge, &Vertex::edge);
    // The last vertex of an open path has an edge id but no edge, so a match there counts as not
    // found.
    return index && *index < edgeCount() ? index : std::nullopt;
}

Run Path::runAround(std::size_t edge) const
{
    // Without a key point on a closed path, the loops below would circle for ever.
    if (closed && std::ranges::none_of(vertices, &Vertex::isKey))
        return run();
    const auto endsRun = [&](std::size_t i) {
        return vertices[i].isKey() || (!closed && (i == 0 || i + 1 == vertices.size()));
    };
    std::size_t from = edge;
    while (!endsRun(from))
        from = previous(from);
    std::size_t to = next(edge);
    while (!endsRun(to))
        to = next(to);
    return run(from, to);
}

double Path::turnAt(std::size_t vertex) const
{
    if (vertex >= edgeCount() || (!closed && vertex == 0))
        return 0.0;
    const Point2D arriving = edge(previous(vertex)).tangentAt(1.0);
    const Point2D leaving = edge(vertex).tangentAt(0.0);
    // Signed by the cross product: arriving along (1, 0) and leaving along (0, 1) gives dot 0 and
    // cross 1, a turn of 90.
    return Point2D(arriving.dot(leaving), arriving.cross(leaving)).angle();
}

Point2D Path::directionAt(std::size_t vertex) const
{
    Point2D sum;
    if (previous(vertex) < edgeCount())
        sum += edge(previous(vertex)).tangentAt(1.0);
    if (vertex < edgeCount())
        sum += edge(vertex).tangentAt(0.0);
    // Opposite directions, as at the tip of a spike, cancel out and leave nothing to normalise.
    return sum.module() > kSamePlace ? sum.normalized() : Point2D::xAxis();
}

std::size_t Path::splitEdge(std::size_t edge, double t)
{
    // Copied first, since both halves are cut from the whole edge and the next line overwrites its
    // control. The first half keeps the edge's id.
    const Bezier whole = this->edge(edge);
    vertices[edge].control = whole.part(0.0, t).control;
    vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(edge) + 1,
                    {.position = whole.pointAt(t), .control = whole.part(t, 1.0).control});
    return edge + 1;
}

void Path::reverse()
{
    const std::vector<Vertex> before = vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Once turned round, a vertex is left by the edge that used to arrive at it. In A, B, C
        // with edges a and b, C takes b and B takes a, which gives C, B, A with b and a.
        vertices[i].edge = before[previous(i)].edge;
        vertices[i].control = before[previous(i)].control;
    }
    std::ranges::reverse(vertices);
}

void Path::startAt(std::size_t vertex)
{
    // Edge data moves with its vertex, so a closed path keeps its edges and only their numbering
    // changes.
    std::ranges::rotate(vertices, vertices.begin() + static_cast<std::ptrdiff_t>(vertex));
}

} // namespace OrvelSystem
