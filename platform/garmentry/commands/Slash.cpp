/*
 * Cuts a piece along a line and moves what lies on one side. The line is a function of the shape,
 * so each size gets its own cut, while vertices are found by ids that the sizes share. Crossings
 * become vertices first, then slit() doubles them, and a Side collects the ids that move. A Side
 * has to be built after the slits, because it sorts existing vertices and does not split edges.
 * closeGap() takes a doubled vertex back to one.
 */
#include "garmentry/commands/Slash.h"

#include "garmentry/commands/PointMoves.h"
#include "garmentry/geometry/Crossing.h"
#include "garmentry/model/Grading.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// What lies no further from a line than this lies on it, in centimetres.
constexpr double kOnLine = 0.005;
/// A vertex on the cut is on the side to which its edges lead: they are looked at this far from it.
constexpr double kProbe = 0.05;

bool isNearEnd(const Chain& line, Point2D point)
{
    return std::min(point.distance(line.start()), point.distance(line.end())) <= kOnLine;
}

/// A straight line that lies wholly in the cloth, such as a grain line. One drawn in from an edge is held there by its
/// end, and bends with the cloth like any other.
bool staysStraight(const Shape& shape, const Path& path)
{
    if (path.role != Path::Role::Internal || !shape.outline() || !path.chain().isStraight())
        return false;
    const Chain outline = shape.outline()->chain();
    return outline.distanceFrom(path.vertices.front().position) > kOnLine &&
           outline.distanceFrom(path.vertices.back().position) > kOnLine;
}

/// Where the path passes from one side of the line to the other.
std::vector<Point2D> crossings(const Path& path, const Chain& line)
{
    const Chain chain = path.chain();
    std::vector<Point2D> points;
    // An open path that just touches the line with its end is not cut. A closed path has no such
    // end, so its start counts like any other place.
    for (const auto& [here, there] : chain.intersections(line)) {
        if (path.closed || !isNearEnd(chain, chain.pointAt(here)))
            points.push_back(chain.pointAt(here));
    }
    return points;
}

Id markCrossing(PieceContents& contents, const Path& path, Point2D crossing, const SlashLine& line)
{
    const EdgePlace place = nearestPlace(path, crossing);
    // The segment is held by ids and not by reference, since the insertion below changes the path
    // while the function still asks for the crossing in each size. Where a size has no crossing,
    // the same parameter on the same edge stands in.
    const Run segment = path.runAround(*path.indexOfEdge(place.edge));
    return insertPointNear(contents, place, [&](const Shape& shape) {
        return crossingNearest(shape.chain(segment), line(shape), shape.edge(place.edge)->pointAt(place.t));
    });
}

/// The vertex's edges of some length, each seen a little way from it.
std::vector<Point2D> probesAround(const Path& path, std::size_t vertex)
{
    std::vector<Point2D> probes;
    const auto probe = [&](const Bezier& edge) {
        // An edge of no length leads to neither side. This also leaves out the edge of a freshly
        // slit gap, so the two vertices of the gap are told apart by their other edges.
        if (edge.length() > kSamePlace)
            probes.push_back(edge.pointAt(edge.parameterAt(kProbe)));
    };
    if (vertex < path.edgeCount())
        probe(path.edge(vertex));
    if (path.previous(vertex) < path.edgeCount())
        probe(path.edge(path.previous(vertex)).reversed());
    if (probes.empty())
        probes.push_back(path.vertices[vertex].position);
    return probes;
}

/// Has the features that reach into the gap stand on what is left of their runs. One that lies wholly in it is lost.
void withdrawFeatures(PieceContents& contents, const Run& gap)
{
    const std::vector<Id> gapVertices = contents.base.verticesOf(gap);
    const std::vector<Id> gapEdges = contents.base.edgesOf(gap);
    // Every vertex of the gap turns into gap.from, the one that closeGap() keeps.
    const auto kept = [&](Id vertex) { return std::ranges::count(gapVertices, vertex) > 0 ? gap.from : vertex; };
    const auto stays = [&](Id edge) { return std::ranges::count(gapEdges, edge) == 0; };
    for (auto& feature : contents.features) {
        const std::shared_ptr<Feature> copy = feature->clone();
        for (Run& run : copy->runs) {
            const std::vector<Id> edges = contents.base.edgesOf(run);
            // A run that loses its via edge is led over its first edge outside the gap. With no
            // such edge the run stays as it is, and names edges that are about to go.
            if (const auto edge = std::ranges::find_if(edges, stays); edge != edges.end())
                run = {kept(run.from), kept(run.to), stays(run.via) ? run.via : *edge};
        }
        // The changed clone replaces the feature, which is itself left untouched; features clear
        // of the gap keep their object.
        if (copy->runs != feature->runs)
            feature = copy;
    }
}

} // namespace

SlashLine slashBetween(Id from, Id to)
{
    // Captures the ids, not the positions, so the cut follows both points in each size. Both must
    // exist in any shape that it is called with.
    return [=](const Shape& shape) { return Chain{{{*shape.position(from), *shape.position(to)}}}; };
}

bool crosses(const Chain& line, const Chain& other)
{
    // Only the ends of the first line are excused: meeting an end of the other one counts as a
    // crossing, so the order of the arguments matters.
    return std::ranges::any_of(line.intersections(other),
                               [&](const auto& crossing) { return !isNearEnd(line, line.pointAt(crossing.first)); });
}

bool runsThroughCloth(const Shape& shape, const Chain& line)
{
    if (!shape.outline() || line.length() <= kOnLine)
        return false;
    const Chain outline = shape.outline()->chain();
    const Point2D middle = line.pointAt(line.length() / 2.0);
    // As the line crosses the outline nowhere between its ends, its middle speaks for all of it.
    // The distance rules out a line that runs along the outline itself.
    return outline.contains(middle) && outline.distanceFrom(middle) > kOnLine && !crosses(line, outline);
}

Point2D crossingNearest(const Chain& chain, const Chain& line, Point2D expected)
{
    const auto crossing = nearestCrossing(chain, line, expected);
    return crossing ? crossing->point : expected;
}

EdgePlace nearestPlace(const Path& path, Point2D point)
{
    const Chain chain = path.chain();
    const Chain::Place place = chain.nearest(point);
    for (const std::size_t end : {0, 1}) {
        // Snaps to exactly 0 or 1, which insertPointNear() takes as an existing vertex: a place
        // 0.003 cm from the start of its edge gives 0, and no second vertex is made beside the
        // first.
        if (chain.pointAt(place).distance(chain.edges[place.edge].pointAt(end)) <= kOnLine)
            return {path.vertices[place.edge].edge, static_cast<double>(end)};
    }
    return {path.vertices[place.edge].edge, place.t};
}

Id insertPointNear(PieceContents& contents, EdgePlace place, const std::function<Point2D(const Shape&)>& wanted)
{
    if (place.t > 0.0 && place.t < 1.0) {
        const Path& path = *contents.base.pathOf(place.edge);
        const Run segment = path.runAround(*path.indexOfEdge(place.edge));
        std::vector<std::vector<double>> distances;
        for (std::size_t size = 0; size < contents.sizeCount(); ++size) {
            const Shape shape = contents.shape(size);
            const Chain chain = shape.chain(segment);
            // One row for each size, with one distance in it for the one point, measured along the
            // whole segment and not just the edge.
            distances.push_back({chain.distanceTo(chain.nearest(wanted(shape)))});
        }
        if (const std::vector<Id> points = insertPoints(contents, segment, distances); !points.empty())
            return points.front();
    }
    Id point;
    // Reached for a place at an end of its edge, and also when insertPoints() gave nothing. The id
    // may still be null afterwards.
    editInEverySize(contents, [&](Shape& shape, std::size_t) { return bool(point = shape.vertexAt(place)); });
    return point;
}

Run slit(PieceContents& contents, const Run& stretch)
{
    const bool backwards = contents.base.isBackwards(stretch);
    Path& path = *contents.base.pathOf(stretch.via);
    const std::size_t index = *path.indexOfVertex(stretch.from);
    Vertex& old = path.vertices[index];
    old.category = OrvelPoint::Category::Key;

    Vertex twin{old.position};
    // Taken before the swap, while twin.edge is still the new id. That edge becomes the gap in
    // both cases, so the stretch's via edge stays valid.
    const Run gap{old.id, twin.id, twin.edge};
    if (!backwards) {
        // The edge that left the old vertex now leaves its twin, and keeps its id.
        std::swap(old.edge, twin.edge);
        std::swap(old.control, twin.control);
    }
    // With vertices A B C, a slit at B towards C gives A B twin C, and one towards A gives A twin
    // B C. The insertion may move the vertices, so the reference to the old one must not be used
    // after it.
    path.vertices.insert(path.vertices.begin() + static_cast<std::ptrdiff_t>(backwards ? index : index + 1), twin);
    // With the same offsets as the old vertex, the twin lies on it in every size and not just in
    // the base.
    contents.setOffsets(gap.to, contents.offsetsOf(gap.from));
    return gap;
}

void closeGap(PieceContents& contents, const Run& gap)
{
    // Must come first: it asks the base for the gap's vertices and edges, which are erased at the
    // end.
    withdrawFeatures(contents, gap);
    Shape& base = contents.base;
    const std::vector<Id> vertices = base.verticesOf(gap);
    Vertex& kept = *base.vertex(gap.from);
    const Vertex& dropped = *base.vertex(gap.to);
    // Along the path, the kept vertex's own edge leads into the gap, so it takes the one that
    // leaves the far end. Against the path its edge already leads away from the gap.
    if (!base.isBackwards(gap)) {
        kept.edge = dropped.edge;
        kept.control = dropped.control;
    }
    for (const Id vertex : vertices) {
        if (!kept.notch)
            kept.notch = base.vertex(vertex)->notch;
    }
    std::erase_if(base.pathOf(gap.from)->vertices, [&](const Vertex& vertex) {
        return vertex.id != gap.from && std::ranges::count(vertices, vertex.id) > 0;
    });
}

std::vector<Id> markCrossings(PieceContents& contents, const SlashLine& line)
{
    // Iterates over a copy, because marking a crossing changes the paths of contents.base.
    const Shape base = contents.base;
    std::vector<Id> points;
    for (const Path& path : base.paths) {
        const bool bends = path.role == Path::Role::SewLine || path.role == Path::Role::Internal;
        if (bends && !staysStraight(base, path))
            std::ranges::copy(markCrossings(contents, path.id, line), std::back_inserter(points));
    }
    return points;
}

std::vector<Id> markCrossings(PieceContents& contents, Id path, const SlashLine& line)
{
    std::vector<Id> points;
    for (const Point2D crossing : crossings(*contents.base.pathOf(path), line(contents.base)))
        points.push_back(markCrossing(contents, *contents.base.pathOf(path), crossing, line));
    // A crossing that got no vertex left a null id, and cutLinesAlong() looks up the path of each
    // id it is given.
    std::erase(points, Id());
    return points;
}

void cutLinesAlong(PieceContents& contents, const SlashLine& line)
{
    for (const Id point : markCrossings(contents, line)) {
        const Path& path = *contents.base.pathOf(point);
        // Looked up by id each time, since an earlier slit on the same path shifts the indices.
        const std::size_t index = *path.indexOfVertex(point);
        slit(contents, path.run(index, path.next(index)));
    }
}

Side::Side(const Shape& base, const Run& stretch, std::optional<Point2D> corner)
{
    const Chain edge = base.chain(stretch);
    Chain region = edge;
    if (corner)
        region.edges.push_back({edge.end(), *corner});
    const auto holds = [&](Point2D point) { return region.contains(point) || edge.distanceFrom(point) <= kOnLine; };

    // The stretch's own vertices belong without a test, as the first of them lies right on the
    // cut. The rest of its path is skipped below, even where it reaches into the region.
    std::ranges::copy(base.verticesOf(stretch), std::inserter(m_points, m_points.end()));
    for (const Path& path : base.paths) {
        if (path.indexOfEdge(stretch.via))
            continue;
        const bool whole = staysStraight(base, path);
        for (std::size_t i = 0; i < path.vertices.size(); ++i) {
            // One edge leading into the region is enough, so a vertex on the cut that was not slit
            // moves if its edges go both ways. A straight line moves with all of its vertices or
            // none.
            if (whole ? holds(midpoint(path.vertices.front().position, path.vertices.back().position))
                      : std::ranges::any_of(probesAround(path, i), holds))
                m_points.insert(path.vertices[i].id);
        }
    }
    for (const Mark& mark : base.marks) {
        if (holds(mark.position))
            m_points.insert(mark.id);
    }
    for (const PieceText& text : base.texts) {
        if (holds(text.position))
            m_points.insert(text.id);
    }
}

void Side::move(Shape& shape, const Transform2D& transform) const
{
    transformPoints(shape, m_points, transform);
}

} // namespace OrvelSystem
