// Finds the blocks that draw one piece in its several sizes. They follow one another in the order of the size list, so
// a step back in that list starts the next piece.
#pragma once

#include "Building/RuleTable.h"
#include "DxfPiece.h"
#include "SizeMerging.h"

#include <string>
#include <vector>

namespace OrvelSystem::DXF {

/// What merging the sizes could not do as the file meant it. Each block named here stays a piece of its own, ungraded.
struct MergeReport {
    /// The groups whose sizes differ in their lines, with the first size that does and where.
    std::vector<MergeFailure> unmerged;
    /// The sizes that pair with the sample size in no way while the others do: each block stays a piece of its own,
    /// named here with where it differs, and the others are merged without it.
    std::vector<MergeFailure> apart;
    /// The blocks whose size is missing, unclear or not in the size list.
    std::vector<std::string> sizeless;
    /// The blocks that give a size which the blocks of their piece before them already gave.
    std::vector<std::string> repeated;
    /// The blocks of groups that have no block in the sample size.
    std::vector<std::string> withoutSample;
    /// The sizes whose outline crosses itself or whose grade reference line lies outside it, with their piece.
    std::vector<std::pair<std::string, std::string>> strayed;
    /// The lines that follow some sizes only from end to end, with the name of their piece.
    std::vector<std::pair<std::string, LooseLine>> looseLines;
};

/// The size a block's size texts give, or nothing when they give none, several, an empty one or one with a colon.
std::string clearSize(const std::vector<std::string>& sizeTexts);

/// The sizes of the blocks in the order that the pieces draw them. A size that a piece draws after another one comes
/// after it in the list, wherever else the file first names it, so that one block without its size text leaves the
/// order of the others alone.
std::vector<std::string> sizeOrder(const std::vector<DxfPiece>& pieces);

/// Exporters often write the block of the sample size first, as the piece's reference, wherever that size lies in the
/// range. Where every piece drawn in several sizes begins with it, the blocks tell nothing of its place, so it moves
/// to where its drawing puts it: before the first of the other sizes that most pieces draw larger than the sample.
void placeSampleByItsDrawing(std::vector<std::string>& sizes, const std::vector<DxfPiece>& pieces,
                             const std::string& sampleSize);

/// Replaces each group by one graded piece.
MergeReport mergeSizes(std::vector<DxfPiece>& pieces, const RuleTable& rules);

} // namespace OrvelSystem::DXF
