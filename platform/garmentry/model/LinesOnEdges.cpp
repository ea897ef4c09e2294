#include "garmentry/model/LinesOnEdges.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace OrvelSystem {
namespace {

bool isCarried(const Path& path)
{
    return path.role != Path::Role::Outline;
}

double distanceFromOutlines(const std::vector<const Path*>& outlines, Point2D point)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const Path* outline : outlines) {
        if (outline->edgeCount() > 0)
            nearest = std::min(nearest, outline->chain().distanceFrom(point));
    }
    return nearest;
}

/// The edges of an outline in one size, with their bounds, to find what lies on them without measuring every edge.
struct OutlineEdges {
    explicit OutlineEdges(const Path& outline)
    {
        for (std::size_t i = 0; i < outline.edgeCount(); ++i) {
            edges.push_back(outline.edge(i));
            bounds.push_back(edges.back().bounds().expanded(kDrawnToEdge));
        }
    }

    /// The nearest place within kDrawnToEdge of the point.
    std::optional<Chain::Place> placeNear(Point2D point) const
    {
        std::optional<Chain::Place> nearest;
        double distance = kDrawnToEdge;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if (!bounds[i].contains(point))
                continue;
            const double t = edges[i].nearest(point);
            if (const double here = edges[i].pointAt(t).distance(point); here <= distance) {
                distance = here;
                nearest = Chain::Place{i, t};
            }
        }
        return nearest;
    }

    std::vector<Bezier> edges;
    std::vector<Rectangle> bounds;
};

/// Whether the edge runs along the outline from end to end, judged by a few places along it.
bool liesAlong(const Bezier& edge, const Chain& outline)
{
    constexpr int kSamples = 8;
    for (int i = 1; i < kSamples; ++i) {
        if (outline.distanceFrom(edge.pointAt(double(i) / kSamples)) > kOnEdge)
            return false;
    }
    return true;
}

} // namespace

LinesOnEdges::LinesOnEdges(const Shape& shape, const Shape& base)
{
    const std::vector<const Path*> outlines = shape.pathsOf(Path::Role::Outline);
    for (const Path* outline : outlines) {
        const Path* baseOutline = base.pathOf(outline->id);
        if (outline->edgeCount() == 0 || !baseOutline || baseOutline->edgeCount() == 0)
            continue;
        const Chain chain = outline->chain();
        const OutlineEdges edges(*outline);
        const OutlineEdges baseEdges(*baseOutline);
        const auto liesOnInBase = [&](Id vertex) {
            const auto position = base.position(vertex);
            return position && baseEdges.placeNear(*position);
        };
        const auto cornerAt = [&](Point2D point) {
            const auto corner = std::ranges::find_if(
                outline->vertices, [&](const Vertex& vertex) { return vertex.position.equals(point, kDrawnToEdge); });
            return corner == outline->vertices.end() ? Id() : corner->id;
        };

        for (const Path& line : shape.paths) {
            if (!isCarried(line))
                continue;
            for (const Vertex& vertex : line.vertices) {
                const std::optional<Chain::Place> near = edges.placeNear(vertex.position);
                if (!near || !liesOnInBase(vertex.id))
                    continue;
                const Chain::Place place = *near;
                const Point2D onOutline = chain.pointAt(place);
                const Bezier edge = edges.edges[place.edge];
                const double length = edge.length();
                const double along = edge.lengthTo(place.t);
                const bool fromEnd = along > length / 2.0;
                const Run run = outline->run(place.edge, outline->next(place.edge));
                const double distance = fromEnd ? length - along : along;
                m_lodgings.push_back({.vertex = vertex.id,
                                      .position = vertex.position,
                                      .corner = cornerAt(vertex.position),
                                      .edge = fromEnd ? run.reversed() : run,
                                      .share = length > kSamePlace ? distance / length : 0.0,
                                      .distance = distance,
                                      .place = onOutline});
            }
            for (std::size_t i = 0; i < line.edgeCount(); ++i) {
                const Bezier edge = line.edge(i);
                const std::optional<Chain::Place> middle = edges.placeNear(edge.pointAt(0.5));
                if (!middle)
                    continue;
                const std::size_t under = middle->edge;
                const Bezier beneath = outline->edge(under);
                const Chain alone{{beneath}};
                const auto shareOf = [&](Point2D point) {
                    return alone.length() > kSamePlace ? alone.distanceTo(alone.nearest(point)) / alone.length() : 0.0;
                };
                if (!liesAlong(edge, alone) || alone.distanceFrom(edge.start) > kOnEdge ||
                    alone.distanceFrom(edge.end) > kOnEdge)
                    continue;
                m_stretches.push_back({line.run(i, line.next(i)), outline->run(under, outline->next(under)),
                                       shareOf(edge.start), shareOf(edge.end)});
            }
        }
    }
}

Point2D LinesOnEdges::placeNow(const Shape& edited, const Lodging& lodging) const
{
    if (lodging.corner)
        return edited.position(lodging.corner).value_or(lodging.place);
    const Chain edge = edited.chain(lodging.edge);
    if (edge.empty())
        return lodging.place;
    return edge.pointAt(edge.edges.size() == 1 ? lodging.share * edge.length() : lodging.distance);
}

void LinesOnEdges::follow(Shape& edited) const
{
    for (const Lodging& lodging : m_lodgings) {
        const Vertex* vertex = edited.vertex(lodging.vertex);
        // What the edit moved itself is where the edit wants it; what lies mid-edge stays where the edge still runs.
        if (!vertex || vertex->position != lodging.position)
            continue;
        const Path* outline = edited.pathOf(lodging.edge.via);
        if (!lodging.corner && outline && outline->chain().distanceFrom(lodging.place) <= kOnEdge)
            continue;
        const Point2D place = placeNow(edited, lodging);
        if (place.isFinite() && place != lodging.place)
            edited.movePoint(lodging.vertex, lodging.position + (place - lodging.place));
    }
    for (const Stretch& stretch : m_stretches) {
        const Chain fold = edited.chain(stretch.fold);
        const Chain outline = edited.chain(stretch.outline);
        // One edge can take the shape of a part of one other; a fold along several would gain points in some sizes
        // only.
        if (fold.edges.size() != 1 || outline.edges.size() != 1 || liesAlong(fold.edges[0], outline))
            continue;
        const double length = outline.length();
        const double from = outline.placeAt(stretch.from * length).t;
        const double to = outline.placeAt(stretch.to * length).t;
        const Bezier part = from <= to ? outline.edges[0].part(from, to) : outline.edges[0].part(to, from).reversed();
        if (fold.start().equals(part.start, kDrawnToEdge) && fold.end().equals(part.end, kDrawnToEdge))
            edited.replaceRun(stretch.fold, Chain{{part}});
    }
}

double strayingFromOutline(const Shape& shape, Id line)
{
    constexpr int kSamples = 8;
    const Path* path = shape.pathOf(line);
    const std::vector<const Path*> outlines = shape.pathsOf(Path::Role::Outline);
    if (!path || outlines.empty())
        return std::numeric_limits<double>::infinity();
    double furthest = 0.0;
    for (std::size_t i = 0; i < path->edgeCount(); ++i) {
        const Bezier edge = path->edge(i);
        for (int j = 0; j <= kSamples; ++j)
            furthest = std::max(furthest, distanceFromOutlines(outlines, edge.pointAt(double(j) / kSamples)));
    }
    return furthest;
}

} // namespace OrvelSystem
