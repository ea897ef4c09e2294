// Sorts out files that do not keep cut line and seam apart: the outermost line is the one that is cut.
#pragma once

#include "ConverterPiece.h"

namespace OrvelSystem::Converter {

/// A sew line that encloses the outline changes places with it. Sew lines that stick out of the outline, and every
/// closed one but the outermost, become internal lines.
void handleOverSewline(converterpiece& piece);

} // namespace OrvelSystem::Converter
