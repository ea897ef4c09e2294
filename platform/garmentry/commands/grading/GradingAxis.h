// The axes on which a grading command works.
#pragma once

namespace OrvelSystem {

enum class GradingAxis { XAndY = 0, X = 1, Y = 2 };

} // namespace OrvelSystem
