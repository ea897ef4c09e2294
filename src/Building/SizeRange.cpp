#include "Building/SizeRange.h"

namespace OrvelSystem::Building {

namespace {

/// The sizes on either side of the base are shared out evenly between that side's two breaks.
SizeBreak breakAt(std::size_t position, std::size_t base, std::size_t count)
{
    if (position == base)
        return SizeBreak::medium;
    if (position < base)
        return position < base / 2 ? SizeBreak::xsmall : SizeBreak::small;
    return position <= (base + count) / 2 ? SizeBreak::large : SizeBreak::xlarge;
}

} // namespace

GradingNest makeGradingNest(const std::vector<NamedSize>& sizes, std::size_t basePosition)
{
    GradingNest nest;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        nest.insertSize({sizes[i].number, breakAt(i, basePosition, sizes.size()), sizes[i].name});
    return nest;
}

} // namespace OrvelSystem::Building
