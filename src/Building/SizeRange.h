// Turns the size range that a file names into the document's grading nest.
#pragma once

#include "garmentry/model/GradingNest.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace OrvelSystem::Building {

struct NamedSize {
    SizeNumber number;
    QString name;
};

/// The size at `basePosition` becomes the medium one; the others get their breaks by their distance from it.
GradingNest makeGradingNest(const std::vector<NamedSize>& sizes, std::size_t basePosition);

} // namespace OrvelSystem::Building
