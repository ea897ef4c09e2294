#include "Building/CurveChain.h"

#include "Building/PositionIndex.h"
#include "Source/CrbeCreateurs/CurveConstruction.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

namespace OrvelSystem::Building {

namespace {

bool liesAt(const Point& vertex, const OrvelPoint& point)
{
    return coincide(vertex, point.position());
}

struct Span {
    const OrvelCurve* curve;
    std::size_t last;
};

/// The indices at which the run passes the point.
std::set<std::size_t> passages(const PositionIndex& run, const OrvelPoint& point)
{
    std::set<std::size_t> indices;
    run.find(point.position(), [&](std::size_t index) {
        indices.insert(index);
        return false;
    });
    return indices;
}

/// The fitted curves by the index in the run at which they start.
std::map<std::size_t, Span> inRunOrder(const Geometry::FittedCurves& fitted, PointRun run)
{
    PositionIndex places(kEpsilon);
    for (std::size_t i = 0; i < run.size(); ++i)
        places.insert(*run[i], i);

    std::map<std::size_t, Span> order;
    for (const auto& curve : fitted) {
        const std::set<std::size_t> starts = passages(places, *curve->p1());
        const std::set<std::size_t> ends = passages(places, *curve->p2());
        const auto last = starts.empty() ? ends.end() : ends.upper_bound(*starts.begin());
        // A run may pass one place twice: the curve starts at the passage right before its end.
        if (last != ends.end())
            order[*std::prev(starts.lower_bound(*last))] = {curve.get(), *last};
    }
    return order;
}

/// Lists the points as contour points after `anchor`, and returns the last of them.
ContourPoint deleteVector(PointRun points, ContourPoint anchor, CurveChain& chain)
{
    for (const Point* point : points)
        if (!liesAt(*point, *anchor))
            anchor = chain.points.emplace_back(std::make_shared<OrvelPoint>(gradedPoint(*point)));
    return anchor;
}

} // namespace

void CurveChain::addCurve(const ContourPoint& from, const ContourPoint& to, Point2D control,
                          std::vector<Point2D> offsets)
{
    OrvelPoint& point = *curves.emplace_back(std::make_shared<OrvelCurve>(from, to))->control();
    point.setCategory(OrvelPoint::Category::Control);
    point.x = control.x;
    point.y = control.y;
    point.offsets = std::move(offsets);
}

OrvelPoint plainPoint(Point2D position)
{
    return OrvelPoint(position.x, position.y, OrvelPoint::Category::Key);
}

OrvelPoint gradedPoint(const Point& vertex)
{
    OrvelPoint point = plainPoint(vertex);
    point.offsets = vertex.sizeOffsets;
    return point;
}

CurveChain createCurve(const ContourPoint& start, const ContourPoint& end, PointRun run, std::size_t sizeCount,
                       const Geometry::FittingOptions& options)
{
    Geometry::FittedCurves fitted;
    Traiter_Points_Inflexion(run, fitted, sizeCount, options);

    CurveChain chain;
    ContourPoint anchor = start;
    std::size_t reached = 0;
    for (const auto& [first, span] : inRunOrder(fitted, run)) {
        if (first < reached)
            continue;
        const ContourPoint from = deleteVector(run.subspan(reached + 1, first - reached), anchor, chain);
        reached = span.last;
        const bool endsRun = std::ranges::all_of(run.subspan(reached), [&](Point* p) { return liesAt(*p, *end); });
        anchor = endsRun ? end : chain.points.emplace_back(span.curve->p2());
        chain.addCurve(from, anchor, span.curve->control()->position(), span.curve->control()->offsets);
        if (endsRun)
            return chain;
    }
    deleteVector(run.subspan(reached + 1, run.size() - reached - 2), anchor, chain);
    return chain;
}

} // namespace OrvelSystem::Building
