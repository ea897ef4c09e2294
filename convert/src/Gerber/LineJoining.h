// Makes one polyline of a line that a Gerber piece draws in several parts.
#pragma once

#include "ConverterPiece.h"

namespace OrvelSystem::Converter {

/// Joins the line to the first of `lines` that it continues, and then once more within `lines`; or else files it on
/// its own. The lines must have vertices.
void connectTo(PolylineMap& lines, Polyline line);

/// The same for an internal line. One of fewer than two points is dropped.
void add2Interline(converterpiece& piece, Polyline line);

} // namespace OrvelSystem::Converter
