// A width and a height, in centimetres.
#pragma once

namespace OrvelSystem {

struct Size2D {
    double width = 0.0;
    double height = 0.0;

    friend constexpr bool operator==(const Size2D&, const Size2D&) = default;
};

} // namespace OrvelSystem
