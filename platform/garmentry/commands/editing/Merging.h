// What it takes to move geometry from one piece to another: the same sizes, and ids that stay unique.
#pragma once

#include "garmentry/model/PieceContents.h"

namespace OrvelSystem {

/// The same piece in another nest. A size that it lacked is its base size.
PieceContents inNest(const PieceContents& piece, const GradingNest& nest);

/// Gives paths, points, edges and texts other ids. Their grading and their features follow.
void rename(PieceContents& piece, const Renaming& newIds);

/// Adds all of the guest, which must be in the host's nest, but what says which piece it was.
void absorb(PieceContents& host, const PieceContents& guest);

} // namespace OrvelSystem
