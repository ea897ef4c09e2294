#include "Grading/StretchCurves.h"

#include "Building/QuadraticFit.h"

#include <ranges>
#include <utility>
#include <vector>

namespace OrvelSystem::Import {

namespace {

using namespace Building;

/// Turns the sizes of each point into the points of each size; empty when one is missing.
SizePoints runOfEachSize(const SizePoints& gradedRuns, std::size_t pointCount, std::size_t sizeCount)
{
    SizePoints runs;
    for (std::size_t index = 0; index < pointCount; ++index) {
        const auto point = gradedRuns.find(static_cast<int>(index));
        if (point == gradedRuns.end() || point->second.size() < sizeCount)
            return {};
        for (std::size_t size = 0; size < sizeCount; ++size)
            runs[static_cast<int>(size)].push_back(point->second[size]);
    }
    return runs;
}

} // namespace

SizePoints mapTomap(SizePoints runs)
{
    for (std::vector<Point>& points : runs | std::views::values) {
        const std::vector<Point*> run = runOf(points);
        std::vector<Point> inner;
        for (const PointRun stretch : vectorTomap(run)) {
            if (!inner.empty())
                inner.push_back(*stretch.front());
            inner.push_back(geoQuadricBezierFitting(stretch));
        }
        points = std::move(inner);
    }
    return runs;
}

CurveChain createCurve(const ContourPoint& start, const ContourPoint& end, PointRun run, const RuleTable& rules,
                       bool grade, const SizePoints& gradedRuns)
{
    const SizePoints sizes = grade ? mapTomap(runOfEachSize(gradedRuns, run.size(), rules.sizeCount())) : SizePoints();
    std::size_t next = 0;
    const auto offsetsOfNext = [&](Point2D base) {
        std::vector<Point2D> offsets;
        for (const std::vector<Point>& inner : sizes | std::views::values)
            offsets.push_back(inner[next] - base);
        ++next;
        return offsets;
    };

    CurveChain chain;
    ContourPoint from = start;
    for (const PointRun stretch : vectorTomap(run)) {
        const bool isLast = stretch.data() + stretch.size() == run.data() + run.size();
        const ContourPoint to = isLast ? end : std::make_shared<OrvelPoint>(plainPoint(*stretch.back()));
        const Point2D control = stretch.size() > 2 ? geoQuadricBezierFitting(stretch).position()
                                                   : midpoint(from->position(), to->position());
        chain.addCurve(from, to, control, offsetsOfNext(control));
        if (!isLast)
            chain.points.emplace_back(to)->offsets = offsetsOfNext(to->position());
        from = to;
    }
    return chain;
}

} // namespace OrvelSystem::Import
