#include "garmentry/commands/grading/Regrading.h"

#include "garmentry/model/Grading.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// An end that lies this near to a point of the outline, in centimetres, was drawn to it.
constexpr double kAttached = 1e-3;

/// The ends of open lines that lay on a point of the outline, where that point has gone.
Positions attachedEnds(const Shape& before, const Shape& after, const Positions& named)
{
    Positions ends;
    for (const Path& line : before.paths) {
        if (line.closed || line.vertices.empty() || !before.outline())
            continue;
        for (const Vertex& end : {line.vertices.front(), line.vertices.back()}) {
            const std::vector<Vertex>& outline = before.outline()->vertices;
            const auto holder = std::ranges::find_if(
                outline, [&](const Vertex& vertex) { return vertex.position.equals(end.position, kAttached); });
            if (holder != outline.end() && !named.contains(end.id))
                ends[end.id] = end.position + (after.vertex(holder->id)->position - holder->position);
        }
    }
    return ends;
}

void place(Shape& shape, const Shape& base, const Positions& positions)
{
    const Shape before = shape;
    movePoints(shape, positions);
    // In one size an end may lie on a point by chance.
    const Positions attachedInBase = attachedEnds(base, base, positions);
    Positions ends = attachedEnds(before, shape, positions);
    std::erase_if(ends, [&](const auto& end) { return !attachedInBase.contains(end.first); });
    movePoints(shape, ends);
}

Point2D onAxis(GradingAxis axis, Point2D regraded, Point2D other)
{
    return {axis == GradingAxis::Y ? other.x : regraded.x, axis == GradingAxis::X ? other.y : regraded.y};
}

} // namespace

bool regrade(PieceContents& contents, const std::function<Positions(const Shape& shape, std::size_t size)>& positions)
{
    return editInEverySize(contents, [&](Shape& shape, std::size_t size) {
        if (size != contents.baseIndex())
            place(shape, contents.base, positions(shape, size));
        return true;
    });
}

bool regradeRun(PieceContents& contents, const Run& run,
                const std::function<Chain(const Chain& present, std::size_t size)>& lay)
{
    const std::vector<Id> vertices = contents.base.verticesOf(run);
    const std::vector<Id> edges = contents.base.edgesOf(run);
    return !edges.empty() && editInEverySize(contents, [&](Shape& shape, std::size_t size) {
        if (size == contents.baseIndex())
            return true;
        const Chain chain = lay(shape.chain(run), size);
        Positions positions{{vertices.back(), chain.end()}};
        for (std::size_t i = 0; i < edges.size(); ++i) {
            positions[vertices[i]] = chain.edges[i].start;
            positions[edges[i]] = chain.edges[i].controlOrMiddle();
            // A curve may come to lie on an edge that was straight.
            if (Path& path = *shape.pathOf(edges[i]); chain.edges[i].isCurve())
                path.vertices[*path.indexOfEdge(edges[i])].control = chain.edges[i].control;
        }
        place(shape, contents.base, positions);
        return true;
    });
}

std::optional<Run> pickedSegment(const PatternSelection& pick)
{
    const auto run = pick.kind() == Selection::Kind::Edge ? pick.run() : std::nullopt;
    return run && pick.piece()->base().chain(*run).length() > kSamePlace ? run : std::nullopt;
}

bool hasInnerPoints(const Chain& chain)
{
    return chain.edges.size() > 1 || std::ranges::any_of(chain.edges, &Bezier::isCurve);
}

Chain displaced(const Chain& chain, const OffsetField& field)
{
    const double length = chain.length();
    double distance = 0.0;
    Point2D start = chain.start() + field(0.0, chain.tangentAt(Chain::Place()));
    Chain result;
    for (const Bezier& edge : chain.edges) {
        const auto moved = [&](double t) {
            return edge.pointAt(t) + field((distance + edge.lengthTo(t)) / length, edge.tangentAt(t));
        };
        Bezier& laid = result.edges.emplace_back(Bezier{start, moved(1.0)});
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
    const Point2D first = (present.start() - base.start()).rotated(-direction(base.edges.front().tangentAt(0.0)));
    const Point2D last = (present.end() - base.end()).rotated(-direction(base.edges.back().tangentAt(1.0)));
    return displaced(
        base, [&](double share, Point2D tangent) { return lerp(first, last, share).rotated(direction(tangent)); });
}

Chain onAxis(GradingAxis axis, Chain regraded, const Chain& other)
{
    for (std::size_t i = 0; i < regraded.edges.size(); ++i) {
        Bezier& edge = regraded.edges[i];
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
    const SizeNumber number = target.nest.sizeList()[static_cast<qsizetype>(size)].number;
    if (!source.nest.indexOf(number))
        return {};
    return sourceOffset(source.indexOf(number)) - sourceOffset(source.indexOf(target.nest.mediumSize()));
}

} // namespace OrvelSystem
