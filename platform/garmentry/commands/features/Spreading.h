// Lengthening sides of a piece, in every size, by slashing it evenly from one to the other and spreading the strips.
#pragma once

#include "garmentry/model/PieceContents.h"

#include <span>

namespace OrvelSystem {

struct SideGain {
    Run side;
    /// A negative gain overlaps the strips.
    double gain = 0.0;
    /// Whether the side is to leave its corners at the angles that it has.
    bool keepsCorners = false;
};

/// Whether the piece can be slashed between two sides of a closed path, or from one to whatever faces it.
bool canSpread(const Shape& shape, std::span<const Run> sides);

/// With one side, the slashes are hinged on the side that faces it, which keeps its length. What lies beside the
/// slashes keeps its shape, and straight internal lines stay straight. False if a length cannot be reached or the piece
/// would overlap itself.
bool slashAndSpreadEvenly(PieceContents& piece, std::span<const SideGain> gains);

} // namespace OrvelSystem
