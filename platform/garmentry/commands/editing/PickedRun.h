// The segment that a click means: from key point to key point, starting at the end nearer to the click.
#pragma once

#include "garmentry/scene/PatternSelection.h"

#include <memory>
#include <optional>

namespace OrvelSystem {

struct PickedRun {
    std::shared_ptr<Piece> piece;
    Run run;

    /// Nothing unless the pick lies on a line of some length.
    static std::optional<PickedRun> of(const PatternSelection& pick);

    /// In the base size.
    Chain chain() const { return piece->base().chain(run); }
    /// A loop has no ends to move.
    bool isLoop() const { return run.from == run.to; }
    /// Also the edge of a dart or a pleat, which would no longer fold: that is changed through its characteristics.
    bool isReadOnly() const;
};

/// Whether the run is part of an outline that has the cloth on the run's left; nothing for any other line.
std::optional<bool> hasClothOnLeft(const Shape& shape, const Run& run);

} // namespace OrvelSystem
