#include "garmentry/commands/drafting/ParallelMove.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/geometry/Crossing.h"
#include "garmentry/geometry/Offset.h"
#include "garmentry/model/Grading.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace OrvelSystem {
namespace {

/// Lines that meet further from the old corner than this many times the distance are as good as parallel.
constexpr double kFurthestMeeting = 20.0;
/// A step that would run back along the neighbour within this share of the distance leaves only a sliver of cloth.
constexpr double kThinnestStep = 0.1;
/// The neighbour loses whole segments of at most this many times the distance.
constexpr double kMostCutAway = 3.0;

/// A run and where it is to lie in each size.
struct Relaying {
    Run run;
    std::vector<Chain> sizes;

    void reverse()
    {
        run = run.reversed();
        for (Chain& chain : sizes)
            chain = chain.reversed();
    }
};

/// The parallel from key point to key point.
std::vector<Relaying> parallelSegments(const PieceContents& contents, const Run& run, double distance)
{
    const std::vector<Id> vertices = contents.base.verticesOf(run);
    const std::vector<Id> edges = contents.base.edgesOf(run);
    const auto parallels =
        offsetEdges(chainsInEverySize(contents, run), std::vector(contents.sizeCount(), distance), run.from == run.to);

    std::vector<Relaying> segments;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (i == 0 || contents.base.vertex(vertices[i])->isKey())
            segments.push_back({{vertices[i], {}, edges[i]}, std::vector<Chain>(contents.sizeCount())});
        segments.back().run.to = vertices[i + 1];
        for (std::size_t size = 0; size < contents.sizeCount(); ++size)
            segments.back().sizes[size].append(parallels[i][size]);
    }
    for (Relaying& segment : segments)
        dropEmptyEdges(segment.sizes);
    return segments;
}

/// Draws both on by the reach and cuts them where they meet, if they do.
bool meet(Chain& moved, Chain& neighbour, double movedReach, double neighbourReach)
{
    const Point2D end = moved.end();
    moved = moved.extended(0.0, movedReach);
    neighbour = neighbour.extended(neighbourReach, 0.0);
    const auto crossing = nearestCrossing(moved, neighbour, end);
    if (crossing)
        cutAt(*crossing, moved, neighbour);
    return crossing.has_value();
}

bool meetInEverySize(Relaying& moved, Relaying& neighbour, double movedReach, double neighbourReach)
{
    Relaying cutMoved = moved;
    Relaying cutNeighbour = neighbour;
    for (std::size_t size = 0; size < moved.sizes.size(); ++size) {
        if (!meet(cutMoved.sizes[size], cutNeighbour.sizes[size], movedReach, neighbourReach))
            return false;
    }
    moved = std::move(cutMoved);
    neighbour = std::move(cutNeighbour);
    return true;
}

bool relay(PieceContents& contents, Relaying relaying)
{
    equalizeEdgeCounts(relaying.sizes);
    return editInEverySize(
        contents, [&](Shape& shape, std::size_t size) { return shape.replaceRun(relaying.run, relaying.sizes[size]); });
}

bool liesNearerToStart(Point2D point, const Chain& chain)
{
    return point.distance(chain.start()) < point.distance(chain.end());
}

/// Ends the moved segment on its path and gives what is left of that. A hem that is raised past a notch of the side
/// meets a later segment than the first. The search stops at the moved stretch's other end.
std::optional<Relaying> meetNeighbour(const PieceContents& contents, Relaying& moved, const Run& first, Id otherEnd,
                                      double distance, bool perpendicular)
{
    const double movedReach = (perpendicular ? kThinnestStep : kFurthestMeeting) * distance;
    double passed = 0.0;
    for (std::optional<Run> segment = first; segment && passed <= kMostCutAway * distance;
         segment = segmentAfter(contents.base, *segment)) {
        Relaying neighbour{{first.from, segment->to, first.via}, chainsInEverySize(contents, *segment)};
        Relaying cut = moved;
        if (meetInEverySize(cut, neighbour, movedReach, perpendicular || segment != first ? 0.0 : movedReach)) {
            // Round a small piece the search comes to what meets the segment's other end.
            if (segment != first && liesNearerToStart(cut.sizes.front().end(), moved.sizes.front()))
                break;
            moved = std::move(cut);
            return neighbour;
        }
        if (segment->to == otherEnd)
            break;
        passed += contents.base.chain(*segment).length();
    }
    return std::nullopt;
}

/// Joins the end of the moved segment to its neighbour, which is changed in the contents at once.
bool joinEnd(PieceContents& contents, Relaying& moved, Id otherEnd, double distance, ParallelEnd end)
{
    const auto after = segmentAfter(contents.base, moved.run);
    const auto met =
        after ? meetNeighbour(contents, moved, *after, otherEnd, std::abs(distance), end.perpendicular) : std::nullopt;
    if (met && !relay(contents, *met))
        return false;

    for (std::size_t size = 0; size < moved.sizes.size(); ++size) {
        Chain& chain = moved.sizes[size];
        chain = chain.extended(0.0, -end.setBack);
        if (chain.empty())
            return false;
        if (after && !met)
            chain.edges.push_back({chain.end(), *contents.shape(size).position(moved.run.to)});
    }
    return true;
}

} // namespace

bool moveParallel(PieceContents& contents, const Run& run, double distance, ParallelEnd start, ParallelEnd end)
{
    std::vector<Relaying> segments = parallelSegments(contents, run, distance);
    if (run.from != run.to) {
        segments.front().reverse();
        if (!joinEnd(contents, segments.front(), run.to, distance, start))
            return false;
        segments.front().reverse();
        if (!joinEnd(contents, segments.back(), run.from, distance, end))
            return false;
    }
    return std::ranges::all_of(segments, [&](const Relaying& segment) { return relay(contents, segment); }) &&
           std::ranges::all_of(contents.features,
                               [&](const auto& feature) { return feature->standsOn(contents.base); });
}

} // namespace OrvelSystem
