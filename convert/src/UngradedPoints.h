// Carries the ungraded points of a curve along with the graded ones around them, so that it keeps its shape.
#pragma once

#include "ConverterPiece.h"

#include <vector>

namespace OrvelSystem::Converter {

/// Interpolates between each two graded vertices that have a curve point between them, and round the ends of a line
/// that finishes on a curve point.
void setPointGrand(std::vector<Point>& vertices);

} // namespace OrvelSystem::Converter
