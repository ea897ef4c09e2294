// The stretch of a clicked internal line that runs through the cloth from outline to outline: where a piece can be
// cut in two.
#pragma once

#include "garmentry/scene/PatternSelection.h"

#include <optional>

namespace OrvelSystem {

struct CrossCut {
    struct Ends {
        Id first;
        Id second;
    };

    Id line;
    /// Where it meets the outline in the base size. The first is the one nearer to the click.
    Segment2D crossings;

    /// Nothing for a line that ends in the cloth, as a grain line does, or that crosses a dart or a pleat.
    static std::optional<CrossCut> at(const PatternSelection& pick);

    /// Gives the outline a vertex at either end. In a size where the line falls short of the outline, it is prolonged.
    std::optional<Ends> markEnds(PieceContents& contents) const;
    /// The cut in one size, from vertex to vertex.
    Chain chain(const Shape& shape, Ends ends) const;
};

} // namespace OrvelSystem
