/*
 * Takes the points and edges that lie on an outline along when an edit changes that outline, and
 * tells whether folds have come off it. LinesOnEdges must be built from the shape before the edit:
 * it records lodgings for single points and stretches for whole edges, both by id. After the edit,
 * follow moves the points first and then bends the stretches, which fit only once their ends are
 * in place. FoldsOnEdges makes its comparison over the sizes of a piece, and only measures.
 */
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

// Infinite when no outline has an edge, so that every comparison with a tolerance then fails.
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
            // The margin keeps the quick test in placeNear from rejecting a point that lies just
            // outside an edge's bounds but within the tolerance.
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
            // The limit shrinks with each hit. On a tie the later edge wins, so a point on the
            // corner between edges 0 and 1 is placed on edge 1 at t = 0.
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
        // A place on a corner is kept as the corner's id, not as a distance, so that it stays on
        // the corner however the edges beside it change length.
        const auto cornerAt = [&](Point2D point) {
            const auto corner = std::ranges::find_if(
                outline->vertices, [&](const Vertex& vertex) { return vertex.position.equals(point, kDrawnToEdge); });
            return corner == outline->vertices.end() ? Id() : corner->id;
        };

        const auto lodge = [&](Id point, Point2D position) {
            const std::optional<Chain::Place> near = edges.placeNear(position);
            if (!near || !liesOnInBase(point))
                return;
            const Chain::Place place = *near;
            const Point2D onOutline = chain.pointAt(place);
            const Bezier edge = edges.edges[place.edge];
            const double length = edge.length();
            const double along = edge.lengthTo(place.t);
            // Measured from the nearer end: on an edge 10 long, a point 8 along is kept as
            // distance 2 and share 0.2 on the reversed run. A change near the far end of a split
            // edge then leaves its distance valid.
            const bool fromEnd = along > length / 2.0;
            const Run run = outline->run(place.edge, outline->next(place.edge));
            const double distance = fromEnd ? length - along : along;
            const Id corner = cornerAt(position);
            m_lodgings.push_back({.vertex = point,
                                  .position = position,
                                  .corner = corner,
                                  .cornerWas = corner ? *shape.position(corner) : Point2D(),
                                  .edge = fromEnd ? run.reversed() : run,
                                  .edgeWas = edge,
                                  .share = length > kSamePlace ? distance / length : 0.0,
                                  .distance = distance,
                                  .place = onOutline});
        };
        // A hole drilled on the edge, or a point of the file's drawing, marks the seam as a line's end does. Plain
        // points are left to whatever placed them: a dart keeps its apex among them.
        for (const Mark& mark : shape.marks) {
            if (mark.role != Mark::Role::Point)
                lodge(mark.id, mark.position);
        }
        for (const Path& line : shape.paths) {
            if (!isCarried(line))
                continue;
            for (const Vertex& vertex : line.vertices)
                lodge(vertex.id, vertex.position);
            for (std::size_t i = 0; i < line.edgeCount(); ++i) {
                const Bezier edge = line.edge(i);
                // The middle picks the one outline edge that may lie beneath. An end would be
                // ambiguous, since it often sits on a corner that two edges share.
                const std::optional<Chain::Place> middle = edges.placeNear(edge.pointAt(0.5));
                if (!middle)
                    continue;
                const std::size_t under = middle->edge;
                const Bezier beneath = outline->edge(under);
                // A chain of that edge alone, so that a line which continues past a corner onto
                // the next edge fails the test and makes no stretch.
                const Chain alone{{beneath}};
                const auto shareOf = [&](Point2D point) {
                    return alone.length() > kSamePlace ? alone.distanceTo(alone.nearest(point)) / alone.length() : 0.0;
                };
                if (!liesAlong(edge, alone) || alone.distanceFrom(edge.start) > kOnEdge ||
                    alone.distanceFrom(edge.end) > kOnEdge)
                    continue;
                // The shares also keep the direction: on an outline edge 20 long, a fold from 15
                // back to 5 gets 0.75 and 0.25.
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
    // An edge that is still whole scales the place; one that is now several edges keeps the
    // length. With share 0.2 and distance 2, an edge stretched from 10 to 12 gives 2.4, while one
    // split into edges of 14 in all gives 2.
    return edge.pointAt(edge.edges.size() == 1 ? lodging.share * edge.length() : lodging.distance);
}

// The edited shape must still use the ids of the shape that the lodgings were taken from. Vertices
// that the edit removed are passed over.
void LinesOnEdges::follow(Shape& edited) const
{
    for (const Lodging& lodging : m_lodgings) {
        const std::optional<Point2D> position = edited.position(lodging.vertex);
        if (!position)
            continue;
        const Path* outline = edited.pathOf(lodging.edge.via);
        // What the edit moved itself, where it left the edge beneath it alone, is where the edit wants it; what lies
        // mid-edge stays where the edge still runs. An end that the edit carried along with the cloth, while it moved
        // or refitted the edge beneath, goes onto that edge: at its corner, or at the nearest place of its edge.
        if (*position != lodging.position) {
            if (!outline || outline->edgeCount() == 0)
                continue;
            const std::optional<Point2D> corner = lodging.corner ? edited.position(lodging.corner) : std::nullopt;
            const Chain under = edited.chain(lodging.edge);
            // A lodging measured from the far end holds a reversed run, so its chain may run
            // against the recorded edge; both directions count as unchanged. A split or vanished
            // edge counts as moved.
            const bool edgeMoved = corner ? *corner != lodging.cornerWas
                                          : under.edges.size() != 1 || (under.edges[0] != lodging.edgeWas &&
                                                                        under.edges[0] != lodging.edgeWas.reversed());
            const Chain chain = under.empty() ? outline->chain() : under;
            const Point2D onEdge = corner ? *corner : chain.pointAt(chain.nearest(*position));
            // Rounding is left alone, and a gap of up to kDrawnToEdge is closed in any case. A
            // larger one, say 0.5, is closed only if the corner or edge beneath has moved;
            // otherwise the edit pulled the point off on purpose.
            if (const double off = onEdge.distance(*position); off > kOnEdge && (edgeMoved || off <= kDrawnToEdge))
                edited.movePoint(lodging.vertex, onEdge);
            continue;
        }
        if (!lodging.corner && outline && outline->chain().distanceFrom(lodging.place) <= kOnEdge)
            continue;
        const Point2D place = placeNow(edited, lodging);
        // Adds the shift of the place instead of setting the place itself, so a point drawn 0.0004
        // beside the edge keeps that gap and does not jump when the edge is unchanged.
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
        // The shares are turned into curve parameters through the length, because equal steps of t
        // are not equal lengths on a curve.
        const double from = outline.placeAt(stretch.from * length).t;
        const double to = outline.placeAt(stretch.to * length).t;
        // The part is cut in ascending order and then turned round where the fold ran against the
        // outline: shares 0.75 and 0.25 give the part from 0.25 to 0.75, reversed.
        const Bezier part = from <= to ? outline.edges[0].part(from, to) : outline.edges[0].part(to, from).reversed();
        // The curve is taken only if both ends already meet it. A fold with an end that went
        // elsewhere keeps its own shape.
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
        std::vector<double> places;
        for (int j = 0; j <= kSamples; ++j)
            places.push_back(double(j) / kSamples);
        // Where the outline leaves the edge and comes back, its vertices lie off the edge, across from the gap.
        const Rectangle near = edge.bounds().expanded(kDrawnToEdge);
        for (const Path* outline : outlines) {
            for (const Vertex& vertex : outline->vertices) {
                if (near.contains(vertex.position))
                    places.push_back(edge.nearest(vertex.position));
            }
        }
        // Sorted because the loop below also measures halfway between neighbours. On a straight
        // edge 8 long, a notch from 3.2 to 3.6 falls between the even places 3 and 4; its vertices
        // add places at 3.2 and 3.6, and the halfway points look into the gap.
        std::ranges::sort(places);
        for (std::size_t j = 0; j < places.size(); ++j) {
            furthest = std::max(furthest, distanceFromOutlines(outlines, edge.pointAt(places[j])));
            if (j > 0)
                furthest =
                    std::max(furthest, distanceFromOutlines(outlines, edge.pointAt((places[j - 1] + places[j]) / 2.0)));
        }
    }
    return furthest;
}

FoldsOnEdges::FoldsOnEdges(const PieceContents& piece) : m_sizeCount(piece.sizeCount())
{
    const std::vector<const Path*> folds = piece.base.pathsOf(Path::Role::Mirror);
    if (folds.empty())
        return;
    std::vector<Shape> shapes;
    // Each size's shape is worked out once here and then serves all the folds.
    for (std::size_t size = 0; size < m_sizeCount; ++size)
        shapes.push_back(piece.shape(size));
    for (const Path* fold : folds) {
        std::vector<std::size_t> sizes;
        for (std::size_t size = 0; size < m_sizeCount; ++size) {
            if (strayingFromOutline(shapes[size], fold->id) <= kOnEdge)
                sizes.push_back(size);
        }
        // A fold that lies on the outline in no size is dropped, so it neither counts against
        // inEverySize nor is watched later.
        if (!sizes.empty())
            m_folds.emplace_back(fold->id, std::move(sizes));
    }
}

bool FoldsOnEdges::inEverySize() const
{
    return std::ranges::all_of(m_folds, [this](const auto& fold) { return fold.second.size() == m_sizeCount; });
}

bool FoldsOnEdges::pulledOffIn(const PieceContents& edited, std::size_t size) const
{
    std::optional<Shape> shape;
    for (const auto& [fold, sizes] : m_folds) {
        if (std::ranges::find(sizes, size) == sizes.end())
            continue;
        // Built at the first fold that needs it, and not at all when no fold lay on its edge in
        // this size.
        if (!shape)
            shape = edited.shape(size);
        // A fold that the edit removed strays infinitely far, so it counts as pulled off too.
        if (strayingFromOutline(*shape, fold) > kOnEdge)
            return true;
    }
    return false;
}

std::optional<std::size_t> FoldsOnEdges::pulledOff(const PieceContents& edited) const
{
    if (m_folds.empty())
        return std::nullopt;
    // Counts the sizes of the piece before the edit, so the edited piece must have the same sizes
    // in the same order.
    for (std::size_t size = 0; size < m_sizeCount; ++size) {
        if (pulledOffIn(edited, size))
            return size;
    }
    return std::nullopt;
}

} // namespace OrvelSystem
