// Where two lines meet, when they may do so in several places and only one of them is meant.
#pragma once

#include "garmentry/geometry/Chain.h"

#include <optional>

namespace OrvelSystem {

struct Crossing {
    Point2D point;
    Chain::Place onFirst;
    Chain::Place onSecond;
};

/// Nothing if they never meet.
std::optional<Crossing> nearestCrossing(const Chain& first, const Chain& second, Point2D expected);

/// Ends the first line at the crossing, and starts the second there.
void cutAt(const Crossing& crossing, Chain& first, Chain& second);

} // namespace OrvelSystem
