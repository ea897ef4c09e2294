// Moves a stretch of a path onto its own parallel, in every size. Its key points keep their ids and notches.
#pragma once

#include "garmentry/model/PieceContents.h"

namespace OrvelSystem {

/// How the moved stretch is joined to the rest of its path at one end.
struct ParallelEnd {
    /// By a step from the old end. Otherwise, and wherever the stretch runs into its neighbour, the neighbour is drawn
    /// on or cut back to meet it.
    bool perpendicular = false;
    /// How far the end is then moved back along the stretch.
    double setBack = 0.0;
};

/// A positive distance is to the left. False when the stretch cannot be joined up in some size, or a feature would be
/// cut away; the contents are then not to be used.
bool moveParallel(PieceContents& contents, const Run& run, double distance, ParallelEnd start, ParallelEnd end);

} // namespace OrvelSystem
