// A curve's length and depth, as its viewer shows and changes them. For several curves that differ in one of them,
// it is kUndeterminedLength, and that one is left as each curve has it.
#pragma once

#include "garmentry/info/ShapeInfo.h"

namespace OrvelSystem {

struct CurveInfo : ShapeInfoHelper<129> {
    double length = 0.0;
    double depth = 0.0;       ///< How far the curve stands off its chord.
    bool modifyLength = true; ///< Which of the two is to be changed; the other follows.
};

} // namespace OrvelSystem
