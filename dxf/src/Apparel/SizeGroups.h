// Finds the blocks that draw one piece in its several sizes. They follow one another in the order of the size list, so
// a step back in that list starts the next piece.
#pragma once

#include "Building/RuleTable.h"
#include "DxfPiece.h"
#include "SizeMerging.h"

#include <string>
#include <vector>

namespace OrvelSystem::DXF {

/// What merging the sizes could not do as the file meant it.
struct MergeReport {
    /// False when some group could not be merged; its sizes stay separate, ungraded pieces.
    bool allGraded = true;
    /// The blocks whose size is missing or not in the size list. Each stays a piece of its own, ungraded.
    std::vector<std::string> sizeless;
    /// The lines that follow some sizes only from end to end, with the name of their piece.
    std::vector<std::pair<std::string, LooseLine>> looseLines;
};

/// Replaces each group by one graded piece.
MergeReport mergeSizes(std::vector<DxfPiece>& pieces, const RuleTable& rules);

} // namespace OrvelSystem::DXF
