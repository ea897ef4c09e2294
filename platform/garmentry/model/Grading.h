// How an edit reaches every size: it is written for one size's plain shape, run on each, and the differences are kept
// as offsets.
#pragma once

#include "garmentry/model/PieceContents.h"

#include <functional>
#include <vector>

namespace OrvelSystem {

/// Changes the shape of the size at that position in the piece's nest, and tells whether it could.
using SizeEdit = std::function<bool(Shape& shape, std::size_t size)>;

/// Runs the edit on the base size first, then on the others. Each run creates the same ids in the same order. Whatever
/// is not a position (categories, notches, wording) is taken from the base. Folds and lines that lay on an edge and
/// that the edit left alone follow the edge wherever the edit took it.
///
/// Every size must come out with the same points, so choose what the edit acts on (which edge, which parameter) once,
/// beforehand. Otherwise, or when the edit fails in any size, the result is false and the contents are as they were.
bool editInEverySize(PieceContents& contents, const SizeEdit& edit);

/// Takes one shape for each size, in nest order, under the same condition.
bool setShapes(PieceContents& contents, std::vector<Shape> sizes);

/// One size of the piece as a piece of its own, of one size: to find out which size an edit fails in.
PieceContents oneSizeOf(const PieceContents& contents, std::size_t size);

/// A run as it lies in each size, in nest order.
std::vector<Chain> chainsInEverySize(const PieceContents& contents, const Run& run);

/// Adds key points on a run at ascending distances from its start, a list for each size, and changes no size's shape.
/// A point may fall on another curve of the run in each size. Gives the points' ids, or none if a distance is off the
/// run.
std::vector<Id> insertPoints(PieceContents& contents, const Run& run,
                             const std::vector<std::vector<double>>& distances);

} // namespace OrvelSystem
