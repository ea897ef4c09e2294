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
/// `factor` is the length in centimetres of one unit of the file.
void addPieces(Document& document, const RuleTable& rules, std::vector<DxfPiece> pieces, const QTextCodec* codec,
               bool importSewLines, bool showImportPoints, double factor);

} // namespace OrvelSystem::DXF
