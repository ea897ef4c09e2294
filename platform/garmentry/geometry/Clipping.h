// Cutting a line off at a straight border, so that what is left has the same points in every size.
#pragma once

#include "garmentry/geometry/Chain.h"

#include <optional>
#include <span>
#include <vector>

namespace OrvelSystem {

/// One line in each of its sizes, all with as many edges.
using GradedChain = std::vector<Chain>;

/// The stretches of the chain that lie on the border or to its left.
std::vector<Chain> partsLeftOf(const Chain& chain, const Line2D& border);

/// The same for every size, each at its own border. A joint stays a joint if no size loses it. Nothing where the sizes
/// fall into different numbers of stretches.
std::optional<std::vector<GradedChain>> partsLeftOf(const GradedChain& sizes, std::span<const Line2D> borders);

} // namespace OrvelSystem
