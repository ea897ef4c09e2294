// Merges a piece that a file draws once per size into one graded piece.
#pragma once

#include "Building/RuleTable.h"
#include "DxfPiece.h"

#include <string>
#include <vector>

namespace OrvelSystem::DXF {

/// Gives the vertices and internal points of `out`, a copy of the piece in the sample size, their offsets to the other
/// copies. False when there are fewer than two copies or their lines cannot be matched; `out` is then of no use.
bool SetPointOffset(std::vector<DxfPiece> copies, const std::string& sampleSize, const RuleTable& table, DxfPiece& out);

} // namespace OrvelSystem::DXF
