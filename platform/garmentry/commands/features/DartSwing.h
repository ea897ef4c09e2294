// Moves a dart's intake elsewhere as it is done on paper: the part of the piece between the dart and another opening is
// swung about the apex, which closes the one as far as it opens the other.
#pragma once

#include "garmentry/commands/features/ContourDartFeature.h"
#include "garmentry/scene/PatternSelection.h"

#include <memory>

namespace OrvelSystem {

/// The dart whose lines or points were picked, or in which the pick lies; null when there is none.
std::shared_ptr<const ContourDartFeature> pickedDart(const PatternSelection& pick);

/// The part of the base size's width that a percentage, or a length, stands for. Every size gives the same part.
double partOfWidth(bool isFraction, double value, double width);

// Both close the dart by that part of its width, and take it from the piece when nothing is left of it.

/// Slashes from a vertex of the outline to the apex, and opens a dart with the same marks there.
bool swingDartTo(PieceContents& piece, const ContourDartFeature& dart, double part, Id vertex);
/// Widens another dart with the same apex.
bool swingDartInto(PieceContents& piece, const ContourDartFeature& dart, double part, const ContourDartFeature& other);

} // namespace OrvelSystem
