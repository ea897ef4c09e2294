// Finds what the user means among the few pieces that lie near the pointer or the rubber band.
#pragma once

#include "garmentry/scene/PatternSelection.h"

#include <QPolygonF>

#include <memory>
#include <span>

namespace OrvelSystem {

/// Points come before lines, lines before texts, and all before the cloth of a piece. Of equally near things, the
/// earlier piece's wins.
std::shared_ptr<PatternSelection> pickAt(std::span<const std::shared_ptr<Piece>> pieces, const ViewFilter& filter,
                                         Point2D position, double tolerance);

/// The same among all the pieces of a document, for a command, which has no scene to ask.
std::shared_ptr<PatternSelection> pickAt(const Document& document, const ViewFilter& filter, Point2D position,
                                         double tolerance);

/// The pieces that lie wholly in the polygon, and of the others the points, edges and texts that do.
std::shared_ptr<PatternSelection> pickWithin(std::span<const std::shared_ptr<Piece>> pieces, const ViewFilter& filter,
                                             const QPolygonF& polygon, double tolerance);

} // namespace OrvelSystem
