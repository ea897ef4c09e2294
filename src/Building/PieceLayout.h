// Arranges the pieces of an import, which arrive wherever their file drew them.
#pragma once

#include <memory>
#include <vector>

namespace OrvelSystem {
class Document;
class Piece;
} // namespace OrvelSystem

namespace OrvelSystem::Building {

/// Lays the pieces in rows, lowest first, to the right of what the document holds and standing on y = 0,
/// and then adds them to the document.
void layoutPieces(Document& document, const std::vector<std::shared_ptr<Piece>>& pieces);

} // namespace OrvelSystem::Building
