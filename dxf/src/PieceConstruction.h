// The last step of an apparel import: the collected pieces become pieces of the document.
#pragma once

#include "Building/RuleTable.h"
#include "DxfPiece.h"

#include <vector>

class QTextCodec;

namespace OrvelSystem {
class Document;
}

namespace OrvelSystem::DXF {

/// Builds all pieces, lays them out and only then adds them, so that a failure leaves none behind.
/// `factor` is the length in centimetres of one unit of the file. Each piece is built as it is read in its own
/// units and then made `rescale` times as large, for a unit chosen that differs from those.
void addPieces(Document& document, const RuleTable& rules, std::vector<DxfPiece> pieces, const QTextCodec* codec,
               bool importSewLines, bool showImportPoints, double factor, double rescale = 1.0);

} // namespace OrvelSystem::DXF
