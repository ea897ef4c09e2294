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
        const bool isEnd = !path.closed && (i == 0 || i + 1 == path.vertices.size());
        if (isEnd || path.vertices[i].isKey() || positions.contains(path.vertices[i].id))
            anchors.push_back(i);
    }
    const auto destination = [&](const Vertex& vertex) {
        const auto named = positions.find(vertex.id);
        return named == positions.end() ? vertex.position : named->second;
    };

    for (std::size_t a = 0; a + (path.closed ? 0 : 1) < anchors.size(); ++a) {
        const std::size_t first = anchors[a];
        const std::size_t last = anchors[(a + 1) % anchors.size()];
        const Segment2D before{path.vertices[first].position, path.vertices[last].position};
        const Segment2D after{destination(path.vertices[first]), destination(path.vertices[last])};
        if (before == after)
            continue;
        const Transform2D map = carrying(before, after);
        std::size_t i = first;
        do {
            Vertex& vertex = path.vertices[i];
            if (i != first)
                vertex.position = map.map(vertex.position);
            if (vertex.control)
                vertex.control = map.map(*vertex.control);
            i = path.next(i);
        } while (i != last);
    }
}

} // namespace

void movePoints(Shape& shape, const Positions& positions)
{
    for (Path& path : shape.paths)
        carryCurves(path, positions);
    shape.forEachPoint([&](Id id, Point2D& position) {
        if (const auto named = positions.find(id); named != positions.end())
            position = named->second;
    });
}

} // namespace OrvelSystem
