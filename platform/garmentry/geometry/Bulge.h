// Makes a line between two fixed ends fuller or flatter. All of it moves square to its chord by one factor, so it keeps
// its character, its smooth joints and its number of edges. A straight line is bowed to its left.
#pragma once

#include "garmentry/geometry/Chain.h"

#include <optional>

namespace OrvelSystem {

/// How far the chain's furthest place lies from its chord; for a loop, from its start.
double depthOf(const Chain& chain);

/// Nothing for a loop or a negative depth.
std::optional<Chain> bulgedToDepth(const Chain& chain, double depth);
/// Nothing for a loop, or a length that the chain exceeds even when laid flat.
std::optional<Chain> bulgedToLength(const Chain& chain, double length);

} // namespace OrvelSystem
