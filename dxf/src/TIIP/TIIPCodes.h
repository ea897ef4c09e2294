// In a TIIP file a polyline, vertex or line says what it is by a list of numbers such as "5,9", which stands in a
// comment or in place of its layer. The first code gives the kind of line, the second the kind of vertex.
#pragma once

#include <array>
#include <string_view>

namespace OrvelSystem::DXF {

/// A missing code is 0.
using TIIPCodes = std::array<short, 4>;

TIIPCodes parseTIIPCode(std::string_view text);

/// The apparel layer that stands for the first code; 0 for an unknown one.
int TiipLayer(const TIIPCodes& codes);

} // namespace OrvelSystem::DXF
