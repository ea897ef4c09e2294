// Turns the readers' records into graded pieces of the document.
#pragma once

#include "ConverterPiece.h"

#include <vector>

namespace OrvelSystem {
class Document;
}

namespace OrvelSystem::Converter {

struct PieceOptions {
    bool useSewLines = true;
    bool addTemPoints = false;   ///< every vertex also becomes a temporary point
    bool attachSewLines = false; ///< sew lines are first repaired against the outline and tied to it
};

/// Builds a piece in the document's sizes from each record that has an outline, and lays the pieces out beside what
/// the document holds. True when there was at least one.
bool addPieces(Document& document, std::vector<converterpiece> records, const PieceOptions& options);

} // namespace OrvelSystem::Converter
