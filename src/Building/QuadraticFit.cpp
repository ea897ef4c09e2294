/*
 * Cuts long runs into short stretches and fits one quadratic control point to a run, with
 * parameters that grow from 0 to 1 along its chords.
 */
#include "Building/QuadraticFit.h"

#include "Source/CrbeLissage/ControlPoint.h"

#include <algorithm>

namespace OrvelSystem::Building {

namespace {

constexpr std::size_t kStretchLength = 10;

/// Repeated points are given a little room, which keeps every inner parameter off the ends.
constexpr double kShortestStep = 1e-6;
constexpr double kStepOfRepeat = 1e-5;

} // namespace

Point geoQuadricBezierFitting(Geometry::PointRun run)
{
    if (run.size() == 1)
        return *run.front();

    std::vector<Point> points;
    double length = 0.0;
    for (const Point* point : run) {
        if (!points.empty()) {
            const double step = Distance(points.back(), *point);
            // Even a run of equal points gets a length above zero, so the division below holds.
            length += step < kShortestStep ? kStepOfRepeat : step;
        }
        points.emplace_back(point->x, point->y).t = length;
    }
    for (Point& point : points)
        point.t /= length;
    return leastSquaresControl(runOf(points)).value_or(chordMiddle(run));
}

std::vector<Geometry::PointRun> vectorTomap(Geometry::PointRun run)
{
    std::vector<Geometry::PointRun> stretches;
    // Stretches share their end points: 25 points give 0 to 9, 9 to 18 and 18 to 24. A single
    // point gives none.
    for (std::size_t first = 0; first + 1 < run.size(); first += kStretchLength - 1)
        stretches.push_back(run.subspan(first, std::min(kStretchLength, run.size() - first)));
    return stretches;
}

} // namespace OrvelSystem::Building
