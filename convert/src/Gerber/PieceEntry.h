// Reads the body of an archive entry that holds a piece.
#pragma once

#include "ByteCursor.h"
#include "Gerber/GerberPiece.h"

namespace OrvelSystem::Converter {

/// The width of every name and text in an entry.
inline constexpr std::size_t kGerberTextWidth = 20;

/// The piece as it is stored, without its name. Throws DamagedRecord.
ggtpiece_piece parsePiece(const ByteCursor& body);

} // namespace OrvelSystem::Converter
