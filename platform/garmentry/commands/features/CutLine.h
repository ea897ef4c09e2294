// The line along which one size of a piece is cut: its sewing line, moved out by the allowances.
#pragma once

#include "garmentry/model/PieceContents.h"

#include <vector>

namespace OrvelSystem {

struct CutLine {
    /// Straight edges, once round counter-clockwise. It does not cross itself, and follows the sewing line where that
    /// has no allowance.
    Chain chain;
    /// For each edge, the allowance that it bounds, or the id of nothing.
    std::vector<Id> allowances;
    /// Those of the sewing line, carried out to the cut line, and those that show an allowance's width.
    std::vector<Decorations::NotchMark> notches;
};

/// For a closed path of one of the piece's sizes.
CutLine cutLineOf(const PieceContents& piece, const Shape& shape, const Path& path);

} // namespace OrvelSystem
