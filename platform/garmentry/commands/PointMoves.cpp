/*
 * Moves named points and carries along what lies between them. movePoints() splits each path at
 * its anchors and maps every stretch from its old chord to its new one, then sets the named points
 * themselves. transformPoints() builds on this, but takes notches, marks, texts and wholly
 * selected curves from a transformed copy, since a chord alone cannot tell a mirrored curve from
 * an unmoved one.
 */
#include "garmentry/commands/PointMoves.h"

#include <vector>

namespace OrvelSystem {
namespace {

/// Turns and stretches one chord onto another; one of no length can only be moved.
Transform2D carrying(const Segment2D& from, const Segment2D& to)
{
    return from.length() > kSamePlace ? Transform2D::similarity(from, to) : Transform2D::translation(to.p1 - from.p1);
}

/// Moves what lies between the named points and the key points; the named points themselves are left for the caller.
void carryCurves(Path& path, const Positions& positions)
{
    std::vector<std::size_t> anchors;
    for (std::size_t i = 0; i < path.vertices.size(); ++i) {
        // The ends of an open path are anchors even when they are not key points, so that no
        // vertex lies outside a stretch.
        const bool isEnd = !path.closed && (i == 0 || i + 1 == path.vertices.size());
        if (isEnd || path.vertices[i].isKey() || positions.contains(path.vertices[i].id))
            anchors.push_back(i);
    }
    const auto destination = [&](const Vertex& vertex) {
        const auto named = positions.find(vertex.id);
        return named == positions.end() ? vertex.position : named->second;
    };

    // A closed path has one stretch more, from the last anchor round to the first. With a single
    // anchor, that stretch is the whole loop.
    for (std::size_t a = 0; a + (path.closed ? 0 : 1) < anchors.size(); ++a) {
        const std::size_t first = anchors[a];
        const std::size_t last = anchors[(a + 1) % anchors.size()];
        const Segment2D before{path.vertices[first].position, path.vertices[last].position};
        const Segment2D after{destination(path.vertices[first]), destination(path.vertices[last])};
        if (before == after)
            continue;
        // If the chord from (0,0) to (10,0) becomes (0,0) to (20,0), a point at (5,1) between them
        // goes to (10,2).
        const Transform2D map = carrying(before, after);
        std::size_t i = first;
        do {
            Vertex& vertex = path.vertices[i];
            // The first vertex is an anchor and keeps its old position, which the neighbouring
            // stretch still needs for its own chord. Its control belongs to the edge that starts
            // here, so that does move.
            if (i != first)
                vertex.position = map.map(vertex.position);
            if (vertex.control)
                vertex.control = map.map(*vertex.control);
            i = path.next(i);
        } while (i != last);
    }
}

/// A key point takes the whole of its segments along. A joint of a curve is moved between neighbours that stay.
Positions destinations(const Shape& shape, const std::set<Id>& points, const Transform2D& transform)
{
    Positions positions;
    for (const Path& path : shape.paths) {
        for (std::size_t i = 0; i < path.vertices.size(); ++i) {
            const Vertex& vertex = path.vertices[i];
            if (!points.contains(vertex.id))
                continue;
            positions[vertex.id] = transform.map(vertex.position);
            for (const std::size_t neighbour : {path.previous(i), path.next(i)}) {
                // Naming a neighbour at its present place makes it an anchor and stops the move
                // there. try_emplace() keeps a destination already set, and a neighbour that is
                // itself selected overwrites this entry on its turn, so the order of the vertices
                // does not matter.
                if (!vertex.isKey())
                    positions.try_emplace(path.vertices[neighbour].id, path.vertices[neighbour].position);
            }
        }
    }
    return positions;
}

} // namespace

void movePoints(Shape& shape, const Positions& positions)
{
    // The curves must go first: they measure their old chords from positions that the next step
    // overwrites. That step also has the last word on a control named by its edge's id.
    for (Path& path : shape.paths)
        carryCurves(path, positions);
    shape.forEachPoint([&](Id id, Point2D& position) {
        if (const auto named = positions.find(id); named != positions.end())
            position = named->second;
    });
}

void transformPoints(Shape& shape, const std::set<Id>& points, const Transform2D& transform)
{
    Shape image = shape;
    image.transform(transform);
    movePoints(shape, destinations(shape, points, transform));

    for (std::size_t p = 0; p < shape.paths.size(); ++p) {
        Path& path = shape.paths[p];
        const std::vector<Vertex>& moved = image.paths[p].vertices;
        // A curve with one end moved has merely followed; one with both is itself turned or mirrored.
        for (std::size_t i = 0; i < moved.size(); ++i) {
            if (!points.contains(moved[i].id))
                continue;
            path.vertices[i].notch = moved[i].notch;
            // Mirroring the edge (0,0) to (10,0) with its control at (5,3) in the x axis leaves
            // the chord as it was, so movePoints() changes nothing; the image supplies the control
            // at (5,-3).
            if (points.contains(moved[path.next(i)].id))
                path.vertices[i].control = moved[i].control;
        }
    }
    const auto takeMoved = [&](auto& elements, const auto& images) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (points.contains(elements[i].id))
                elements[i] = images[i];
        }
    };
    takeMoved(shape.marks, image.marks);
    takeMoved(shape.texts, image.texts);
}

bool relayRun(Shape& shape, const Run& run, const Chain& chain)
{
    // Brings the ends of the run to the ends of the chain first, so that the curves on either side
    // are carried whole before the run is replaced.
    movePoints(shape, {{run.from, chain.start()}, {run.to, chain.end()}});
    return shape.replaceRun(run, chain);
}

} // namespace OrvelSystem
