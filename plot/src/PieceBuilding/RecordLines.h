// Prepares the lines of a piece record for becoming contours, and says how the plot import builds those.
#pragma once

#include "Building/ContourBuilder.h"
#include "Building/SewLineOverlaps.h"
#include "PlotAnalyse/DxfPieces.h"

namespace OrvelSystem::Import {

/// A plot gives the direction of a notch in the vertex's z when the vertex has a thickness, and else by its angle.
void setNotchByDirection(OrvelPoint& point, const Point& vertex);

/// An outline's curve leaves the plotted steps only where the steps beside show a curve.
inline constexpr Geometry::FittingOptions kPlottedOutlineFitting = [] {
    Geometry::FittingOptions options = Geometry::kPlotFitting;
    options.straightWhereNoCurveShows = true;
    return options;
}();

/// A plot does not tell corners from curve points, so the piece's editor settles that afterwards. The lines plotted
/// on a piece keep to the steps that the pen drew.
inline constexpr Building::BuildOptions kPlotBuilding{
    .fitRun = Building::fitThroughInflexions<kPlottedOutlineFitting>,
    .fitLineRun = Building::fitThroughInflexions<Geometry::kPlottedLineFitting>,
    .outlineCorner = OrvelPoint::Category::OnCurve,
    .setNotch = setNotchByDirection,
};

/// Marks the curve points in all lines of the record.
void changePieceLineType(DxfPieces& record);

/// A pen often goes over a short line twice. Of equal two-point lines, and strokes out and back, the last stays.
void deleteTwoPointMap(PolylineMap& lines);

} // namespace OrvelSystem::Import
