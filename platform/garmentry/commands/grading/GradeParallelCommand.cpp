/*
 * Gives a picked run new shapes in the sizes by offsetting the base size's own line, each size by
 * its signed distance. `create` first splits the curved edges, then offsets the base chain for
 * each size, cuts or draws on the ends if asked, splits the run until it has enough edges for the
 * longest parallel, and hands the chains to `regradeRun`. The order matters: parallels are built
 * from the edges as split, and the run must have its final number of edges before the chains are
 * laid on it.
 */
#include "garmentry/commands/grading/GradeParallelCommand.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/commands/grading/Regrading.h"
#include "garmentry/geometry/Crossing.h"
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
    // The inside decides the sign: where it is on the left, an outward distance of 10 is stored as
    // -10, and otherwise as 10. The base size gets no entry, because it is what the others are
    // measured from.
    const bool insideIsLeft = hasInsideOnLeft(contents.base, run);
    Distances distances;
    for (auto entry = outwards.begin(); entry != outwards.end(); ++entry) {
        if (const std::size_t size = contents.indexOf(entry.key()); size != contents.baseIndex())
            distances[size] = insideIsLeft ? -entry.value() : entry.value();
    }
    return distances;
}

void subdivide(PieceContents& contents, Id edge, int steps)
{
    editInEverySize(contents, [&](Shape& shape, std::size_t /*size*/) {
        subdivideEdge(shape, edge, steps);
        return true;
    });
}

/// One curve cannot run parallel to another for long.
void subdivideCurves(PieceContents& contents, const Run& run, const Distances& distances)
{
    for (const Id edge : contents.base.edgesOf(run)) {
        // A split is made in every size at once, so one count serves all of them and the most
        // demanding size sets it: needs of 2, 4 and 3 steps give 4.
        int steps = 1;
        for (const auto& [size, distance] : distances)
            steps = std::max(steps, offsetSteps(*contents.base.edge(edge), distance));
        if (steps > 1)
            subdivide(contents, edge, steps);
    }
}

void refineRun(PieceContents& contents, const Run& run, std::size_t edgeCount)
{
    // Splits the longest base edge in two until the run has at least `edgeCount` edges. The edges
    // are read anew after each split, since the ids and lengths have changed by then. A run that
    // has enough already is left alone.
    for (auto edges = contents.base.edgesOf(run); edges.size() < edgeCount; edges = contents.base.edgesOf(run))
        subdivide(contents, std::ranges::max(edges, {}, [&](Id id) { return contents.base.edge(id)->length(); }), 2);
}

/// Empty at the end of an open line.
Chain neighbourAfter(const Shape& shape, const Run& run)
{
    const auto segment = segmentAfter(shape, run);
    return segment ? shape.chain(*segment) : Chain();
}

/// Cuts the parallel's start back to the neighbour, or draws it on until it gets there.
Chain startingOn(const Chain& parallel, Chain neighbour, double distance)
{
    // With no neighbour there is nothing to meet, and a first edge of no length could not be
    // divided by below.
    if (neighbour.empty() || parallel.edges.front().length() <= kSamePlace)
        return parallel;
    // The displacement counts as well as the distance, since the size's neighbour may lie far from
    // the base line: a distance of 10 and a gap of 10 give a reach of 5 * (10 + 10) = 100.
    const double reach = kEndReach * (std::abs(distance) + parallel.start().distance(neighbour.start()));
    neighbour = neighbour.extended(reach, 0.0);

    Chain drawnOn = parallel;
    // A negative parameter continues the edge backwards beyond its start: with a reach of 100 and
    // an edge 50 long, the part runs from -2 to 1.
    drawnOn.edges.front() = parallel.edges.front().part(-reach / parallel.edges.front().length(), 1.0);
    // Several crossings are possible once both lines are drawn on; the one nearest the parallel's
    // own start is wanted.
    const auto crossing = nearestCrossing(drawnOn, neighbour, parallel.start());
    if (!crossing || crossing->point.distance(parallel.start()) > reach)
        return parallel;
    return drawnOn.part(crossing->onFirst, {drawnOn.edges.size() - 1, 1.0});
}

Chain betweenNeighbours(const Chain& parallel, const Shape& shape, const Run& run, double distance)
{
    // `startingOn` works on starts only, so the end is treated as the start of the reversed chain,
    // and the last reversal restores the direction of the run. The sign of the distance does not
    // matter there, as only its magnitude is used.
    const Chain started = startingOn(parallel, neighbourAfter(shape, run.reversed()), distance);
    return startingOn(started.reversed(), neighbourAfter(shape, run), distance).reversed();
}

} // namespace

bool GradeParallelCommand::isValidClick(const std::shared_ptr<Document>& document,
                                        const std::shared_ptr<Selection>& pick)
{
    return pickedSegment(PatternSelection::validIn(*document, pick)) && pick->piece()->contents().sizeCount() > 1;
}

QUndoCommand* GradeParallelCommand::create(const std::shared_ptr<Document>& document,
                                           const std::shared_ptr<Selection>& pick,
                                           const QMap<SizeNumber, double>& distances, bool calculateExtremities,
                                           QString* refusal)
{
    if (!isValidClick(document, pick))
        return nullptr;
    const Run run = *pickedSegment(PatternSelection::of(pick));
    // A loop has no ends, so there are no neighbours to meet.
    const bool isLoop = run.from == run.to;
    DocumentEdit edit(document);
    PieceContents& contents = edit.contents(pick->piece());
    const Distances toTheLeft = leftDistances(contents, run, distances);
    subdivideCurves(contents, run, toTheLeft);

    std::map<std::size_t, Chain> parallels;
    for (const auto& [size, distance] : toTheLeft) {
        // The offset is taken from the base chain and not from the size's present line, so earlier
        // grading of the run does not add to the distance.
        Chain& parallel = parallels[size] = offsetChain(contents.base.chain(run), distance, isLoop);
        if (calculateExtremities && !isLoop)
            parallel = betweenNeighbours(parallel, contents.shape(size), run, distance);
    }
    // The parallel of a kink takes edges of its own.
    for (const auto& [size, parallel] : parallels)
        refineRun(contents, run, parallel.edges.size());

    const bool regraded = regradeRun(
        contents, run,
        [&](const Chain& present, std::size_t size) {
            // A size without a parallel gets its present line back. A laid chain may have fewer
            // edges than the run, and `regradeRun` reads one for each edge of the run, hence the
            // refining.
            Chain laid = parallels.contains(size) ? parallels[size] : present;
            laid.refineTo(present.edges.size());
            return laid;
        },
        refusal);
    return !regraded ? nullptr : edit.finish<GradeParallelCommand>(tr("Parallel Grading"));
}

} // namespace OrvelSystem
