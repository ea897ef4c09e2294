// Reshapes the curves of a converted line before they are fitted.
#pragma once

#include "ConverterPiece.h"

namespace OrvelSystem::Converter {

/// Samples each run of curve points through a spline, or else thins out the points that do not bend it.
void insertCurvePoint(Polyline& line, bool useBspline);

} // namespace OrvelSystem::Converter
