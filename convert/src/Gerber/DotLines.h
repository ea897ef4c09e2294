// Prepares the lines of a piece while they are still dots: joins those that continue, and finds their curves.
#pragma once

#include "Gerber/GerberPiece.h"

namespace OrvelSystem::Converter {

/// Appends to each open internal line the lines of its type that start with its last dot. The first line, the
/// outline, is left alone; the others must have dots.
void mergeContinuingLines(std::vector<tag_ggtpiece_line>& lines);

/// Makes curve points of the inner dots on a gentle bend, and drops those within a millimetre of another dot. A line
/// that closes, by itself as the outline does or by ending on its first dot, has no inner end: it is read from its
/// first corner, and every dot but a corner may be on a curve.
void findCurvePoints(std::vector<tag_ggtpiece_dot>& dots, bool closesByItself);

} // namespace OrvelSystem::Converter
