// Finds the blocks that draw one piece in its several sizes. They follow one another in the order of the size list, so
// a step back in that list starts the next piece.
#pragma once

#include "Building/RuleTable.h"
#include "DxfPiece.h"

#include <vector>

namespace OrvelSystem::DXF {

/// Replaces each group by one graded piece. False when some group could not be merged; its sizes stay separate,
/// ungraded pieces. Throws an AssertionError for a size that the table lacks.
bool mergeSizes(std::vector<DxfPiece>& pieces, const RuleTable& rules);

} // namespace OrvelSystem::DXF
