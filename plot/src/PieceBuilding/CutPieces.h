// From the strokes of a cut file to pieces of the document. Unlike a plot, a cut file says which piece each stroke,
// text and hole belongs to. Its strokes are kept as they are cut, with no curves fitted.
#pragma once

#include "PlotFileRead/PlotFileContent.h"

class QTextCodec;

namespace OrvelSystem {
class Document;
}

namespace OrvelSystem::Import {

/// Adds the pieces in the order of their numbers. False, after a warning, when the file holds none.
bool addCutPieces(Document& document, const PlotFileContent& content, const QTextCodec* codec);

} // namespace OrvelSystem::Import
