#include "garmentry/commands/grading/GradeParallelCommand.h"

#include "garmentry/commands/grading/Regrading.h"
#include "garmentry/geometry/Offset.h"
#include "garmentry/model/Grading.h"

#include <algorithm>
#include <map>

namespace OrvelSystem {
namespace {

/// An end is sought within this many times its size's displacement; edges that meet more flatly count as parallel.
constexpr double kEndReach = 5.0;

/// Distances to the left of the run, by position in the piece's nest.
using Distances = std::map<std::size_t, double>;

Distances leftDistances(const PieceContents& contents, const Run& run, const QMap<SizeNumber, double>& outwards)
{
    const Path& path = *contents.base.pathOf(run.via);
    const bool insideIsLeft = path.closed && (path.chain().signedArea() > 0.0) != contents.base.isBackwards(run);
    Distances distances;
    for (auto entry = outwards.begin(); entry != outwards.end(); ++entry) {
        if (const std::size_t size = contents.indexOf(entry.key()); size != contents.baseIndex())
            distances[size] = insideIsLeft ? -entry.value() : entry.value();
    }
    return distances;
}

/// Cuts an edge into equal stretches of its parameter, which changes the shape of no size.
void subdivide(PieceContents& contents, Id edge, int steps)
{
    editInEverySize(contents, [&](Shape& shape, std::size_t /*size*/) {
        for (int remaining = steps; remaining > 1; --remaining)
            shape.vertex(shape.vertexAt({edge, (remaining - 1.0) / remaining}))->category =
                OrvelPoint::Category::OnCurve;
        return true;
    });
}

/// One curve cannot run parallel to another for long.
void subdivideCurves(PieceContents& contents, const Run& run, const Distances& distances)
{
    for (const Id edge : contents.base.edgesOf(run)) {
        int steps = 1;
        for (const auto& [size, distance] : distances)
            steps = std::max(steps, offsetSteps(*contents.base.edge(edge), distance));
        if (steps > 1)
            subdivide(contents, edge, steps);
    }
}

void refineRun(PieceContents& contents, const Run& run, std::size_t edgeCount)
{
    for (auto edges = contents.base.edgesOf(run); edges.size() < edgeCount; edges = contents.base.edgesOf(run))
        subdivide(contents, std::ranges::max(edges, {}, [&](Id id) { return contents.base.edge(id)->length(); }), 2);
}

/// The segment that goes on from the run's start, directed away from it; empty at the end of an open line.
Chain neighbourAtStart(const Shape& shape, const Run& run, bool backwards)
{
    const Path& path = *shape.pathOf(run.via);
    const std::size_t vertex = *path.indexOfVertex(run.from);
    if (!path.closed && (vertex == 0 || vertex + 1 == path.vertices.size()))
        return {};
    return backwards ? shape.chain(path.runAround(vertex))
                     : shape.chain(path.runAround(path.previous(vertex))).reversed();
}

/// Cuts the parallel's start back to the neighbour, or draws it on until it gets there.
Chain startingOn(const Chain& parallel, Chain neighbour, double distance)
{
    if (neighbour.empty() || parallel.edges.front().length() <= kSamePlace)
        return parallel;
    const double reach = kEndReach * (std::abs(distance) + parallel.start().distance(neighbour.start()));
    const Point2D beyond = neighbour.start() - neighbour.edges.front().tangentAt(0.0) * reach;
    neighbour.edges.insert(neighbour.edges.begin(), {beyond, neighbour.start()});

    Chain drawnOn = parallel;
    drawnOn.edges.front() = parallel.edges.front().part(-reach / parallel.edges.front().length(), 1.0);
    const auto gap = [&](const auto& crossing) { return drawnOn.pointAt(crossing.first).distance(parallel.start()); };
    const auto crossings = drawnOn.intersections(neighbour);
    const auto nearest = std::ranges::min_element(crossings, {}, gap);
    if (nearest == crossings.end() || gap(*nearest) > reach)
        return parallel;
    return drawnOn.part(nearest->first, {drawnOn.edges.size() - 1, 1.0});
}

Chain betweenNeighbours(const Chain& parallel, const Shape& shape, const Run& run, double distance)
{
    const bool backwards = shape.isBackwards(run);
    const Chain started = startingOn(parallel, neighbourAtStart(shape, run, backwards), distance);
    return startingOn(started.reversed(), neighbourAtStart(shape, run.reversed(), !backwards), distance).reversed();
}

} // namespace

bool GradeParallelCommand::isValidClick(const std::shared_ptr<Document>& document,
                                        const std::shared_ptr<Selection>& pick)
{
    return pickedSegment(PatternSelection::validIn(*document, pick)) && pick->piece()->contents().sizeCount() > 1;
}

QUndoCommand* GradeParallelCommand::create(const std::shared_ptr<Document>& document,
                                           const std::shared_ptr<Selection>& pick,
                                           const QMap<SizeNumber, double>& distances, bool calculateExtremities)
{
    if (!isValidClick(document, pick))
        return nullptr;
    const Run run = *pickedSegment(PatternSelection::of(pick));
    const bool isLoop = run.from == run.to;
    DocumentEdit edit(document);
    PieceContents& contents = edit.contents(pick->piece());
    const Distances toTheLeft = leftDistances(contents, run, distances);
    subdivideCurves(contents, run, toTheLeft);

    std::map<std::size_t, Chain> parallels;
    for (const auto& [size, distance] : toTheLeft) {
        Chain& parallel = parallels[size] = offsetChain(contents.base.chain(run), distance, isLoop);
        if (calculateExtremities && !isLoop)
            parallel = betweenNeighbours(parallel, contents.shape(size), run, distance);
    }
    // The parallel of a kink takes edges of its own.
    for (const auto& [size, parallel] : parallels)
        refineRun(contents, run, parallel.edges.size());

    regradeRun(contents, run, [&](const Chain& present, std::size_t size) {
        Chain laid = parallels.contains(size) ? parallels[size] : present;
        laid.refineTo(present.edges.size());
        return laid;
    });
    return edit.finish<GradeParallelCommand>(tr("Parallel Grading"));
}

} // namespace OrvelSystem
