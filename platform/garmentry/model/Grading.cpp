/*
 * Carries geometry edits through each size of a piece, which is stored as one base shape plus
 * offsets per point and size. editInEverySize() edits copies of the shapes, and setShapes() checks
 * that they still match and turns them back into base and offsets. insertPoints() builds on both.
 * The contents are written only after the checks in setShapes(), so a failed edit leaves them as
 * they were.
 */
#include "garmentry/model/Grading.h"

#include "garmentry/model/LinesOnEdges.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

// Compares ids in sequence, not as sets, because setShapes() later pairs the points of different
// sizes by their place in the sequence.
bool haveSamePoints(const Shape& a, const Shape& b)
{
    const auto samePath = [](const Path& first, const Path& second) {
        return first.closed == second.closed &&
               std::ranges::equal(first.vertices, second.vertices, {}, &Vertex::id, &Vertex::id);
    };
    return std::ranges::equal(a.paths, b.paths, samePath) &&
           std::ranges::equal(a.marks, b.marks, {}, &Mark::id, &Mark::id) &&
           std::ranges::equal(a.texts, b.texts, {}, &PieceText::id, &PieceText::id);
}

/// An edge that is curved in one size has a control point in all.
void shareControls(std::vector<Shape>& sizes)
{
    for (std::size_t path = 0; path < sizes.front().paths.size(); ++path) {
        for (std::size_t i = 0; i < sizes.front().paths[path].vertices.size(); ++i) {
            // A vertex at which no edge starts, such as the last of an open path, fails the first
            // test and loses any control.
            const bool curved =
                i < sizes.front().paths[path].edgeCount() &&
                std::ranges::any_of(sizes, [&](const Shape& size) { return size.paths[path].edge(i).isCurve(); });
            for (Shape& size : sizes) {
                Path& line = size.paths[path];
                line.vertices[i].control = curved ? std::optional(line.edge(i).controlOrMiddle()) : std::nullopt;
            }
        }
    }
}

std::vector<Point2D> positionsOf(const Shape& shape)
{
    std::vector<Point2D> positions;
    shape.forEachPoint([&](Id, Point2D position) { positions.push_back(position); });
    return positions;
}

bool lieInOrderWithin(const std::vector<double>& distances, double length)
{
    double previous = 0.0;
    for (const double distance : distances) {
        // Each distance must exceed the one before by more than the tolerance, and the last must
        // stay short of the end. For a length of 10, {3, 7} passes, while {0, 5}, {3, 3} and {4,
        // 10} fail. The negated comparison also turns away NaN.
        if (!(distance > previous + kSamePlace))
            return false;
        previous = distance;
    }
    return previous < length - kSamePlace;
}

/// For each stretch between the new points, its chain in each size, all with as many edges.
std::vector<std::vector<Chain>> cutInEverySize(const PieceContents& contents, const Run& run,
                                               const std::vector<std::vector<double>>& distances)
{
    // Two new points make three stretches. A successful result therefore has at least one, and an
    // empty result can stand for failure.
    std::vector<std::vector<Chain>> stretches(distances.front().size() + 1);
    for (std::size_t size = 0; size < contents.sizeCount(); ++size) {
        const Chain chain = contents.shape(size).chain(run);
        if (chain.empty() || distances[size].size() + 1 != stretches.size() ||
            !lieInOrderWithin(distances[size], chain.length()))
            return {};
        Chain::Place from;
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            // Distances 3 and 7 on a chain of length 10 give the stretches 0 to 3, 3 to 7 and 7 to
            // 10. The last one ends at the end of the final edge and needs no distance.
            const Chain::Place to = i + 1 < stretches.size() ? chain.placeAt(distances[size][i])
                                                             : Chain::Place{chain.edges.size() - 1, 1.0};
            stretches[i].push_back(chain.part(from, to));
            from = to;
        }
    }
    // layAnew in insertPoints() needs equal counts, so that the vertices correspond from size to
    // size.
    for (std::vector<Chain>& sizes : stretches)
        equalizeEdgeCounts(sizes);
    return stretches;
}

} // namespace

bool editInEverySize(PieceContents& contents, const SizeEdit& edit)
{
    std::vector<Shape> sizes(contents.sizeCount());
    Id::Replay ids;
    const auto runOn = [&](std::size_t size) {
        // Rewinding lets points created in the same order get the same ids in each size, which
        // setShapes() insists on.
        ids.rewind();
        sizes[size] = contents.shape(size);
        // Built from the shape before the edit, since follow() then fits the edited shape to it.
        const LinesOnEdges onEdges(sizes[size], contents.base);
        if (!edit(sizes[size], size))
            return false;
        onEdges.follow(sizes[size]);
        return true;
    };

    // The base size goes first; insertPoints() relies on this to have the base's ids ready for
    // comparison.
    if (!runOn(contents.baseIndex()))
        return false;
    for (std::size_t size = 0; size < sizes.size(); ++size) {
        if (size != contents.baseIndex() && !runOn(size))
            return false;
    }
    return setShapes(contents, std::move(sizes));
}

bool setShapes(PieceContents& contents, std::vector<Shape> sizes)
{
    const std::size_t base = contents.baseIndex();
    // The count is tested first, so that sizes[base] is within range.
    if (sizes.size() != contents.sizeCount() ||
        !std::ranges::all_of(sizes, [&](const Shape& size) { return haveSamePoints(size, sizes[base]); }))
        return false;
    shareControls(sizes);

    std::vector<std::vector<Point2D>> positions;
    std::ranges::transform(sizes, std::back_inserter(positions), positionsOf);
    std::size_t point = 0;
    // One counter serves all sizes, as they now agree in ids and controls. A point at x 10 in the
    // base and 12.5 in another size gets an offset of 2.5 there.
    sizes[base].forEachPoint([&](Id id, Point2D position) {
        std::vector<Point2D> offsets = contents.offsetsOf(id);
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            // An offset that the edit left alone keeps its last digits.
            if (const Point2D offset = positions[size][point] - position; !offset.equals(offsets[size]))
                offsets[size] = offset;
        }
        contents.setOffsets(id, std::move(offsets));
        ++point;
    });
    // Moved last, because the loop above still reads this shape.
    contents.base = std::move(sizes[base]);
    return true;
}

PieceContents oneSizeOf(const PieceContents& contents, std::size_t size)
{
    PieceContents one = contents;
    // With nest and offsets reset, the chosen size's shape becomes the base; the rest of the copy,
    // features included, stays.
    one.nest = GradingNest();
    one.offsets.clear();
    one.base = contents.shape(size);
    return one;
}

std::vector<Chain> chainsInEverySize(const PieceContents& contents, const Run& run)
{
    std::vector<Chain> chains;
    // Empty chains are kept too, so the index in the result is the size.
    for (std::size_t size = 0; size < contents.sizeCount(); ++size)
        chains.push_back(contents.shape(size).chain(run));
    return chains;
}

// distances[size][i] is how far along the run point i lies in that size. Returns the new points'
// ids in run order, or an empty list on failure.
std::vector<Id> insertPoints(PieceContents& contents, const Run& run, const std::vector<std::vector<double>>& distances)
{
    if (distances.size() != contents.sizeCount())
        return {};
    const std::vector<std::vector<Chain>> stretches = cutInEverySize(contents, run, distances);
    if (stretches.empty())
        return {};

    std::vector<Id> points;
    const auto splitEdges = [&](Shape& shape, std::size_t size) {
        points.clear();
        for (const double distance : distances[size]) {
            // The place is looked up anew for each distance, because the previous point may have
            // split an edge of the run.
            points.push_back(shape.vertexAt(shape.placeAt(run, distance)));
            shape.vertex(points.back())->category = OrvelPoint::Category::Key;
        }
        return true;
    };
    // Where a point passes a joint from one size to the next, the joints have to give way.
    const auto layAnew = [&](Shape& shape, std::size_t size) {
        Chain whole;
        for (const std::vector<Chain>& sizes : stretches)
            whole.append(sizes[size]);
        shape.replaceRun(run, whole);

        const std::vector<Id> vertices = shape.verticesOf(run);
        // Inner vertices are first all marked as on the curve; the loop below then raises the new
        // points to Key. The run's two ends keep their category.
        for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
            shape.vertex(vertices[i])->category = OrvelPoint::Category::OnCurve;
        points.clear();
        // Adding up edges finds the joints between stretches: with 2, 3 and 1 edges, the new
        // points are vertices 2 and 5.
        for (std::size_t i = 0, edges = 0; i + 1 < stretches.size(); ++i) {
            edges += stretches[i][size].edges.size();
            points.push_back(vertices[edges]);
            shape.vertex(points.back())->category = OrvelPoint::Category::Key;
        }
        return true;
    };

    std::vector<Id> basePoints;
    const auto alikeInEverySize = [&](const SizeEdit& edit) {
        return editInEverySize(contents, [&](Shape& shape, std::size_t size) {
            edit(shape, size);
            if (size == contents.baseIndex())
                basePoints = points;
            return points == basePoints;
        });
    };
    // With a new point at 4, a joint at 5 in one size and at 3 in another puts the vertices in
    // different orders, so setShapes() refuses the split and layAnew runs on the unchanged
    // contents. If that fails too, the ids gathered so far are dropped.
    return alikeInEverySize(splitEdges) || alikeInEverySize(layAnew) ? basePoints : std::vector<Id>();
}

} // namespace OrvelSystem
