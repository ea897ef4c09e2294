/*
 * Splits closed outlines and sew lines into sides at their corners, and turns a click into the
 * sides it means. The other functions expect a loop that has passed boundsCloth, which pickedSides
 * checks first.
 */
#include "garmentry/commands/features/Sides.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {

bool boundsCloth(const Path* path)
{
    // The null test comes first, so callers may pass the result of a failed lookup. The area test
    // rules out loops that have collapsed.
    return path && path->closed && (path->role == Path::Role::Outline || path->role == Path::Role::SewLine) &&
           path->chain().area() > kSamePlace;
}

double outwardTurnAt(const Path& loop, std::size_t vertex)
{
    // Reversing a square flips both its area and its turns of 90 degrees, so the result stays 90.
    return loop.chain().signedArea() < 0.0 ? -loop.turnAt(vertex) : loop.turnAt(vertex);
}

std::vector<Run> sidesOf(const Path& loop, const std::function<bool(Id edge)>& isChosen)
{
    return stretchesOf(loop, isChosen, kLeastCornerTurn);
}

std::vector<Run> pickedSides(const PatternSelection& pick)
{
    if (!boundsCloth(pick.path()))
        return {};
    const std::set<Id>& selected = pick.piece()->selected().parts;
    if (!selected.contains(pick.place()->edge))
        return {*pick.run()};

    std::vector<Run> sides = sidesOf(*pick.path(), [&](Id edge) { return selected.contains(edge); });
    // With sides A, B and C and a click on C, the order becomes C, A, B: the others keep their
    // order along the path.
    std::ranges::stable_partition(
        sides, [&](const Run& side) { return includes(pick.piece()->base(), side, *pick.edgeRun()); });
    return sides;
}

bool includes(const Shape& shape, const Run& whole, const Run& part)
{
    const std::vector<Id> edges = shape.edgesOf(whole);
    // Direction plays no part, and a part without edges is held by any run.
    return std::ranges::all_of(shape.edgesOf(part), [&](Id edge) { return std::ranges::count(edges, edge) > 0; });
}

} // namespace OrvelSystem
