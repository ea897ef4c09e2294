// The sign of a drag or an opening, where zero must still go to one side.
#pragma once

namespace OrvelSystem {

template <typename Number>
constexpr Number sign(Number value)
{
    return value < 0 ? -1 : 1;
}

} // namespace OrvelSystem
