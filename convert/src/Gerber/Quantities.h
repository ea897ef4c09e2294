// The quantity table of a Gerber archive: how many of each piece are cut, which way up, and from which fabric.
#pragma once

#include "ByteCursor.h"
#include "ConverterPiece.h"

#include <array>
#include <vector>

namespace OrvelSystem::Converter {

struct ggtpiece_quantity {
    /// As drawn, then flipped about x, about y and about both: the index is the piece's symmetry.
    std::array<int, 4> counts{1, 0, 0, 0};
    QString name;
    QString fabric;
};

/// The rows of the table, up to the first that is cut off.
std::vector<ggtpiece_quantity> parseQuantities(const ByteCursor& body);

/// Gives each record that has a row its quantity and fabric texts and its symmetry. A piece that is cut in pairs and
/// singly as well becomes two records.
std::vector<converterpiece> applyQuantities(std::vector<converterpiece> records, std::vector<ggtpiece_quantity> rows);

} // namespace OrvelSystem::Converter
