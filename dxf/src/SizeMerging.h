// Merges a piece that a file draws once per size into one graded piece.
#pragma once

#include "Building/RuleTable.h"
#include "DxfPiece.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace OrvelSystem::DXF {

/// A sew or internal line that some size draws with other points. Its points keep their share of the way along each
/// size's line, which may cut a corner that only that size draws.
struct LooseLine {
    enum Kind { Sewing, Internal } kind;
    /// Among the piece's lines of its kind, from 0.
    std::size_t rank;
};

/// Why the sizes of a piece could not be merged: the first size whose lines differ from the sample size's, and where
/// they start to, in the sample size. No size where the piece is drawn in one size only.
struct MergeFailure {
    std::string pieceName;
    std::string sizeName;
    std::optional<Point2D> place;
};

/// Gives each copy's lines, its outline's polylines among them, the numbers of the sample size's lines that they
/// draw, each turned the sample's way and a closed one started where the sample's starts, whatever order and
/// direction each size draws them in. The sample's sew and internal lines are numbered by where they lie, not by the
/// order of the file. Nothing changes without a copy of the sample size and another.
void pairWithSampleSize(std::vector<DxfPiece>& copies, const std::string& sampleSize, const RuleTable& table);

/// Whether the outline of some copy, joined, crosses itself or lies off its grade reference line: a size that the
/// exporter drew crossed or turned over, which no shape pairs with the others.
bool someSizeStrays(const std::vector<DxfPiece>& copies, const std::string& sampleSize);

/// Numbers the sample's sew and internal lines by where they lie, as `pairWithSampleSize` does, and every other
/// copy's lines alike, rank for rank, for copies that are `drawnAlike`.
void numberAsTheSampleSize(std::vector<DxfPiece>& copies, const std::string& sampleSize);

/// Gives the vertices and internal points of `out`, a copy of the piece in the sample size, their offsets to the other
/// copies, each taken from that copy's own drawing. False when there are fewer than two copies or their outlines or
/// numbers of lines differ; `out` is then of no use. The sizes whose outline crosses itself are added to `strayed`.
/// `asDrawn` says that the copies are `drawnAlike`: their lines pair rank by rank and vertex by vertex as they stand.
bool SetPointOffset(std::vector<DxfPiece> copies, const std::string& sampleSize, const RuleTable& table, DxfPiece& out,
                    std::vector<LooseLine>* looseLines = nullptr, MergeFailure* failure = nullptr,
                    std::vector<std::string>* strayed = nullptr, bool asDrawn = false);

} // namespace OrvelSystem::DXF
