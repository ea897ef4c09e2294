#include "garmentry/commands/editing/PickedRun.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/commands/features/FoldFeature.h"

#include <algorithm>

namespace OrvelSystem {

std::optional<PickedRun> PickedRun::of(const PatternSelection& pick)
{
    const std::optional<Run> run = pick.run();
    if (!run || pick.piece()->base().chain(*run).length() <= kSamePlace)
        return std::nullopt;
    return PickedRun{pick.piece(), *run};
}

bool PickedRun::isReadOnly() const
{
    return isLoop() || std::ranges::any_of(piece->base().edgesOf(run),
                                           [this](Id edge) { return belongsToFold(piece->contents(), edge); });
}

std::optional<bool> hasClothOnLeft(const Shape& shape, const Run& run)
{
    if (shape.pathOf(run.via)->role != Path::Role::Outline)
        return std::nullopt;
    return hasInsideOnLeft(shape, run);
}

} // namespace OrvelSystem
