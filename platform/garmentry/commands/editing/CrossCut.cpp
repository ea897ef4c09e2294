#include "garmentry/commands/editing/CrossCut.h"

#include "garmentry/commands/Slash.h"
#include "garmentry/commands/features/FoldFeature.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// A line that ends this near to the outline was meant to reach it, in centimetres.
constexpr double kReach = 0.05;

Id markEnd(PieceContents& contents, Id line, Point2D crossing)
{
    const EdgePlace place = nearestPlace(*contents.base.outline(), crossing);
    return insertPointNear(contents, place, [&](const Shape& shape) {
        const Chain outline = shape.outline()->chain();
        return crossingNearest(outline, shape.pathOf(line)->chain().extended(outline.length(), outline.length()),
                               shape.edge(place.edge)->pointAt(place.t));
    });
}

} // namespace

std::optional<CrossCut> CrossCut::at(const PatternSelection& pick)
{
    const Path* path = pick.path();
    if (!path || path->role != Path::Role::Internal || path->closed)
        return std::nullopt;
    const Shape& shape = pick.piece()->base();
    if (!shape.outline() || !shape.outline()->closed)
        return std::nullopt;

    const Chain line = path->chain().extended(kReach, kReach);
    const auto crossings = line.intersections(shape.outline()->chain());
    const double clicked = line.distanceTo(line.nearest(pick.point()));
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        const double from = line.distanceTo(crossings[i].first);
        const double to = line.distanceTo(crossings[i + 1].first);
        const Chain stretch = line.part(crossings[i].first, crossings[i + 1].first);
        if (clicked < from - kReach || clicked > to + kReach || !canSlash(pick.piece()->contents(), stretch))
            continue;
        const Segment2D ends{stretch.start(), stretch.end()};
        return CrossCut{path->id, clicked - from <= to - clicked ? ends : Segment2D{ends.p2, ends.p1}};
    }
    return std::nullopt;
}

std::optional<CrossCut::Ends> CrossCut::markEnds(PieceContents& contents) const
{
    const Ends ends{markEnd(contents, line, crossings.p1), markEnd(contents, line, crossings.p2)};
    if (!ends.first || !ends.second || ends.first == ends.second || !contents.base.contains(ends.first))
        return std::nullopt;
    return ends;
}

Chain CrossCut::chain(const Shape& shape, Ends ends) const
{
    const Point2D start = *shape.position(ends.first);
    const Point2D end = *shape.position(ends.second);
    const Chain whole = shape.pathOf(line)->chain();
    const Chain::Place from = whole.nearest(start);
    const Chain::Place to = whole.nearest(end);

    Chain cut = from <= to ? whole.part(from, to) : whole.part(to, from).reversed();
    cut.edges.front().start = start;
    cut.edges.back().end = end;
    return cut;
}

} // namespace OrvelSystem
