// Turns a Gerber piece into a record for the piece building: centimetres, and offsets in the sizes of the nest.
#pragma once

#include "ConverterPiece.h"
#include "Gerber/GerberPiece.h"

namespace OrvelSystem::Converter {

/// The sizes that all pieces of an archive are graded in. A piece's base size falls on `base`.
struct NestSizes {
    int count = 0;
    int base = 0;
};

converterpiece convertPiece(const ggtpiece_piece& piece, NestSizes nest);

} // namespace OrvelSystem::Converter
