// The curves that stand in for a run of curve points between two points of a contour.
#pragma once

#include "Building/Polyline.h"
#include "Building/SizeDrawings.h"
#include "Source/CrbeCreateurs/FittingOptions.h"
#include "Source/Run.h"
#include "garmentry/model/OrvelCurve.h"
#include "garmentry/model/OrvelPoint.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace OrvelSystem::Building {

using ContourPoint = std::shared_ptr<OrvelPoint>;
using Geometry::PointRun;

struct CurveChain {
    /// The new points between the two ends, in order: the joints of the curves, and points that no curve spans.
    std::vector<ContourPoint> points;
    std::vector<std::shared_ptr<OrvelCurve>> curves;

    /// Appends a curve between two points, with its control point placed and graded.
    void addCurve(const ContourPoint& from, const ContourPoint& to, Point2D control, std::vector<Point2D> offsets);
};

/// What the fit of a run sees beyond its points. Where the line goes on through an end of the run without a corner,
/// its vertex beyond that end, as it lies in every size; nothing at a corner or at the end of an open line. And where
/// a file draws every size apart, what each size draws along the run.
struct RunSurroundings {
    std::optional<Point> beforeStart;
    std::optional<Point> afterEnd;
    SizeRuns drawnInSizes;
};

/// Fits a run whose first and last points lie on `start` and `end`, and grades it in `sizeCount` sizes.
using RunFitter = CurveChain (*)(const ContourPoint& start, const ContourPoint& end, PointRun run,
                                 std::size_t sizeCount, const RunSurroundings& around);

/// An ungraded key point of the document.
OrvelPoint plainPoint(Point2D position);
/// A key point of the document at the vertex, with the vertex's offsets.
OrvelPoint gradedPoint(const Point& vertex);

/// Cuts the run at its inflexions, fits the sections and links the curves. What they leave out stays straight.
CurveChain createCurve(const ContourPoint& start, const ContourPoint& end, PointRun run, std::size_t sizeCount,
                       const Geometry::FittingOptions& options);

/// createCurve as a RunFitter.
template <const Geometry::FittingOptions& options>
CurveChain fitThroughInflexions(const ContourPoint& start, const ContourPoint& end, PointRun run, std::size_t sizeCount,
                                const RunSurroundings& /*around*/ = {})
{
    return createCurve(start, end, run, sizeCount, options);
}

} // namespace OrvelSystem::Building
