// Ties the sew lines of a piece to its outline, so that the two meet at vertices.
#pragma once

#include "ConverterPiece.h"

namespace OrvelSystem::Converter {

/// Closes the outline, joins the sew lines, drops those that repeat the outline, and inserts their free ends into it.
/// When exactly one sew line remains, returns how many of its ends lie on the outline; otherwise 0.
int sewPointToBorderPoint(PolylineMap& outlines, PolylineMap& sewLines, double tolerance, bool hasMirror);

} // namespace OrvelSystem::Converter
