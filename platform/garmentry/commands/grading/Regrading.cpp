#include "garmentry/commands/grading/Regrading.h"

#include "garmentry/model/Grading.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

Point2D onAxis(GradingAxis axis, Point2D regraded, Point2D other)
{
    return {axis == GradingAxis::Y ? other.x : regraded.x, axis == GradingAxis::X ? other.y : regraded.y};
}

} // namespace

bool regrade(PieceContents& contents, const std::function<Positions(const Shape& shape, std::size_t size)>& positions)
{
    return editInEverySize(contents, [&](Shape& shape, std::size_t size) {
        if (size != contents.baseIndex())
            movePoints(shape, positions(shape, size));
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
        movePoints(shape, positions);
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
