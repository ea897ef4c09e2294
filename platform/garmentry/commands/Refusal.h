// Why an edit that the user confirmed leaves the piece as it was, in one line for the hint line.
#pragma once

#include "garmentry/model/LinesOnEdges.h"
#include "garmentry/model/PieceContents.h"

#include <QString>

#include <functional>

namespace OrvelSystem {

/// Why a size refuses an edit; empty where it takes it.
using SizeReason = std::function<QString(std::size_t size)>;

/// "No dart: it would reach out of the piece", or "No dart: in size XS it would reach out of the piece" where only some
/// sizes refuse. The base size speaks first, then the others in order. Empty where no size refuses.
QString refusalIn(const PieceContents& piece, const QString& outcome, const SizeReason& reasonIn);

/// "No shirring: it would pull the fold line off its edge", naming the first size where only some sizes would. Empty
/// where the edited piece keeps every fold on its edge.
QString foldRefusal(const PieceContents& edited, const FoldsOnEdges& folds, const QString& outcome);

/// "its outline crosses itself" where an outline of the shape does, as an exporter may draw a size whose grading it got
/// wrong; empty otherwise.
QString crossedOutline(const Shape& shape);

/// Why an edit that fails on the piece fails, found by trying it on each size on its own: in the first size that
/// refuses it, its crossed outline where it has one, or else `otherwise`. Where every size takes it on its own but not
/// all together, says so.
QString refusalOf(const PieceContents& piece, const QString& outcome,
                  const std::function<bool(PieceContents& oneSize)>& edit, const QString& otherwise);

/// Why an edit that each size takes on its own fails on all of them together: the first size whose outline crosses
/// itself, where one does, or else `otherwise`.
QString togetherRefusal(const PieceContents& piece, const QString& outcome, const QString& otherwise);

/// A length as the user reads it, with its unit.
QString lengthText(double centimeters);

} // namespace OrvelSystem
