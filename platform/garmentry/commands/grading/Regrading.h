// What the grading commands have in common: they put points elsewhere in the other sizes, and never in the base size.
#pragma once

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/PointMoves.h"
#include "garmentry/commands/grading/GradingAxis.h"
#include "garmentry/scene/PatternSelection.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace OrvelSystem {

/// Puts the points where `positions` says, in every size but the base. Curves follow as in movePoints(), and so do the
/// fold line, the lines that end on the outline and the marks on it. A point that lies on a corner of the outline
/// grades that corner, and one that lies on an edge slides along it.
///
/// A regrading that would make an outline cross itself in a size where it did not, or pull a fold off its edge, is
/// refused: the contents are as they were and `refusal` names the size.
bool regrade(PieceContents& contents, const std::function<Positions(const Shape& shape, std::size_t size)>& positions,
             QString* refusal = nullptr);

/// The same for a run: `lay` gets it as it is in a size, and gives a chain with the same edges.
bool regradeRun(PieceContents& contents, const Run& run,
                const std::function<Chain(const Chain& present, std::size_t size)>& lay, QString* refusal = nullptr);

/// The segment of a picked edge, starting at its nearer end; nothing for any other pick.
std::optional<Run> pickedSegment(const PatternSelection& pick);

/// Whether a line has more to grade than its two ends.
bool hasInnerPoints(const Chain& chain);

/// The offset of the place that lies at a share of a line's length, where the line runs along `tangent`.
using OffsetField = std::function<Point2D(double share, Point2D tangent)>;

/// The chain with every vertex, and the middle of every curve, moved by the field.
Chain displaced(const Chain& chain, const OffsetField& field);

/// The base line with the offset of its first end passing evenly into that of its last. With `perpendicular` the
/// offset turns with the line, so that ends graded square to it grade all of it so.
Chain gradedProgressively(const Chain& base, const Chain& present, bool perpendicular = false);

/// Takes the axis' coordinates from `regraded`, and the other ones from `other`. The ends are those of `regraded`.
Chain onAxis(GradingAxis axis, Chain regraded, const Chain& other);

/// An offset of the source piece for one of the target's sizes, counted from the target's base size.
Point2D offsetFor(const PieceContents& target, std::size_t size, const PieceContents& source,
                  const std::function<Point2D(std::size_t sourceSize)>& sourceOffset);

} // namespace OrvelSystem
