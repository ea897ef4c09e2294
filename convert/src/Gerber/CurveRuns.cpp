#include "Gerber/CurveRuns.h"

#include "Source/BSpline.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace OrvelSystem::Converter {
namespace {

using Building::isCurvePoint;
using Geometry::BSpline;

/// Twice the area, in square centimetres, that a point must span with its neighbours to be kept.
constexpr double kLeastBend = 0.0001;

std::vector<Point> thinned(std::vector<Point> run)
{
    // Against the last point kept, the small bends of a dense curve add up until they count.
    std::vector<Point> kept;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (i == 0 || i + 1 == run.size() || !Geometry::isSameLine(kept.back(), run[i], run[i + 1], kLeastBend))
            kept.push_back(std::move(run[i]));
    }
    return kept;
}

} // namespace

void insertCurvePoint(Polyline& line, bool useBspline)
{
    std::vector<Point> given = std::exchange(line.vertices, {});
    std::vector<Point>& result = line.vertices;
    for (auto next = given.begin(); next != given.end();) {
        if (result.empty() || !isCurvePoint(*next)) {
            result.push_back(std::move(*next++));
            continue;
        }
        // The run takes in the point before its curve points and the one after them.
        const auto corner = std::find_if_not(next, given.end(), isCurvePoint);
        const auto end = corner == given.end() ? corner : corner + 1;
        std::vector<Point> run{std::move(result.back())};
        result.pop_back();
        std::move(next, end, std::back_inserter(run));
        next = end;

        run = useBspline ? BSpline::resample(std::move(run), BSpline::StraightStretches::KeptStraight)
                         : thinned(std::move(run));
        std::ranges::move(run, std::back_inserter(result));
    }
}

} // namespace OrvelSystem::Converter
