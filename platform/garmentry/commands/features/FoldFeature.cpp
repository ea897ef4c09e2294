#include "garmentry/commands/features/FoldFeature.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/commands/Slash.h"
#include "garmentry/model/Grading.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// An edge that turns by more than about 20 degrees at a joint ends there, and another begins.
constexpr double kCornerCosine = 0.94;
/// In mouth widths. A jug that would reach further along the edge is too blunt to be pressed over, and ends straight.
constexpr double kLongestReach = 2.0;

/// The edge that leads away from the mouth's first side, carried straight on beyond its corner.
Chain edgeBeside(const Shape& shape, const Run& mouth, double overrun)
{
    Chain edge = shape.chain(onwards(shape, mouth.reversed(), mouth.to));
    const auto corner = std::ranges::adjacent_find(edge.edges, [](const Bezier& before, const Bezier& after) {
        return before.tangentAt(1.0).dot(after.tangentAt(0.0)) < kCornerCosine;
    });
    if (corner != edge.edges.end())
        edge.edges.erase(corner + 1, edge.edges.end());
    return edge.extended(0.0, overrun);
}

/// From the first side to the middle: this half lies folded under the edge beside it, and so is its mirror image.
Chain halfMouth(const Shape& shape, const Run& mouth, const Jug& jug)
{
    const double reach = kLongestReach * jug.mouth.width();
    const Line2D side(jug.mouth.first, jug.firstSide().edges.front().end);
    const Chain folded = edgeBeside(shape, mouth, reach).transformed(Transform2D::reflection(side));
    const std::vector<Chain::Place> crossings = folded.intersections(Line2D(jug.mouth.middle(), jug.end.middle()));
    if (crossings.empty() || folded.distanceTo(crossings.front()) > reach)
        return {{{jug.mouth.first, jug.mouth.middle()}}};
    return folded.part(Chain::Place(), crossings.front());
}

/// From each end to the middle. An allowance may end at the corner there, so a vertex that will do is kept.
std::pair<Run, Run> halvesOf(Shape& shape, const Run& mouth)
{
    if (shape.edgesOf(mouth).size() == 1)
        shape.vertexAt({mouth.via, 0.5});
    const std::vector<Id> vertices = shape.verticesOf(mouth);
    const std::vector<Id> edges = shape.edgesOf(mouth);
    const auto corner =
        std::find_if(vertices.begin() + 1, vertices.end() - 1, [&](Id id) { return shape.vertex(id)->isKey(); });
    const Id middle = corner != vertices.end() - 1 ? *corner : vertices[vertices.size() / 2];
    std::pair halves{Run{mouth.from, middle, edges.front()}, Run{mouth.to, middle, edges.back()}};
    // Laying a run anew keeps the edge by which it is named, and the mouth needs its own.
    Run& named = std::ranges::count(shape.edgesOf(halves.first), mouth.via) > 0 ? halves.first : halves.second;
    named.via = mouth.via;
    return halves;
}

bool layHalf(Shape& shape, const Run& half, const Chain& edge)
{
    if (!shape.replaceRun(half, edge))
        return false;
    for (const Id vertex : shape.verticesOf(half)) {
        const bool isEnd = vertex == half.from || vertex == half.to;
        shape.vertex(vertex)->category = isEnd ? OrvelPoint::Category::Key : OrvelPoint::Category::OnCurve;
    }
    return true;
}

} // namespace

std::vector<Chain> FoldFeature::sides(const Shape& shape) const
{
    const Jug folded = jug(shape);
    return {folded.firstSide(), folded.secondSide()};
}

bool FoldFeature::opensOntoOutline(const Shape& shape) const
{
    const Path* outline = shape.outline();
    return outline && outline->closed &&
           std::ranges::all_of(runs, [&](const Run& mouth) { return shape.pathOf(mouth.via) == outline; });
}

bool FoldFeature::fits(const PieceContents& piece) const
{
    for (std::size_t size = 0; size < piece.sizeCount(); ++size) {
        if (!fitsIn(piece.shape(size)))
            return false;
    }
    return true;
}

bool FoldFeature::fitsIn(const Shape& shape) const
{
    return std::ranges::all_of(sides(shape), [&](const Chain& side) { return runsThroughCloth(shape, side); });
}

bool crossesFold(const PieceContents& piece, const Chain& line)
{
    return std::ranges::any_of(piece.featuresOf<FoldFeature>(), [&](const auto& fold) {
        return std::ranges::any_of(fold->sides(piece.base), [&](const Chain& side) { return crosses(line, side); });
    });
}

bool canSlash(const PieceContents& piece, const Chain& line)
{
    return runsThroughCloth(piece.base, line) && !crossesFold(piece, line);
}

bool belongsToFold(const PieceContents& piece, Id element)
{
    return std::ranges::any_of(piece.featuresOf<FoldFeature>(), [&](const auto& fold) {
        return fold->covers(piece.base, element) || std::ranges::any_of(fold->runs, [&](const Run& run) {
                   return std::ranges::count(piece.base.verticesOf(run), element) > 0;
               });
    });
}

bool trueMouth(PieceContents& piece, const Run& mouth, const std::function<Jug(const Shape&)>& jugOf)
{
    std::vector<Chain> halves;
    for (std::size_t size = 0; size < piece.sizeCount(); ++size) {
        const Shape shape = piece.shape(size);
        halves.push_back(halfMouth(shape, mouth, jugOf(shape)));
    }
    equalizeEdgeCounts(halves);

    return editInEverySize(piece, [&](Shape& shape, std::size_t size) {
        const Jug jug = jugOf(shape);
        Chain first = halves[size];
        Chain second = first.transformed(Transform2D::reflection({jug.mouth.middle(), jug.end.middle()}));
        first.edges.front().start = jug.mouth.first;
        second.edges.front().start = jug.mouth.second;
        const auto [toMiddle, backToMiddle] = halvesOf(shape, mouth);
        return layHalf(shape, toMiddle, first) && layHalf(shape, backToMiddle, second);
    });
}

} // namespace OrvelSystem
