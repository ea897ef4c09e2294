// Reads the shape of a run: where it changes its turning, bends tightest, or changes its spacing.
#pragma once

#include "Source/CrbeCreateurs/FittingOptions.h"
#include "Source/CrbeCreateurs/IndexLists.h"
#include "Source/InfoPoint.h"
#include "Source/Run.h"

#include <vector>

namespace OrvelSystem::Geometry {

using InfoPoints = std::vector<InfoPoint>;

/// One record per point, and at least two; those of the ends are empty. A point that repeats its neighbour raises
/// AssertionError.
InfoPoints Calculer_Valeurs(PointRun run);

/// Where a run is cut before it is fitted.
Indices Contient_Points_Inflexion_test(const InfoPoints& infos, FirstCut rule);

/// The inflexions at which a local section may end, in the order found and with repeats.
Indices Contient_Points_Inflexion(const InfoPoints& infos);

/// Where a piece that cannot be fitted is cut again: its peaks of curvature and changes of turning.
Indices peaksAndTurningChanges(const InfoPoints& infos);

/// The points whose curvature is greater than that of both neighbours.
Indices curvaturePeaks(const InfoPoints& infos);

/// The points after which the slope changes its sign.
Indices slopeChanges(const InfoPoints& infos);

struct RatioExtremes {
    Indices lows;  ///< where the spacing shrinks sharply, between the first and the last index
    Indices highs; ///< where it grows most
};

RatioExtremes Calculer_Ratios_Distances(const InfoPoints& infos);

} // namespace OrvelSystem::Geometry
