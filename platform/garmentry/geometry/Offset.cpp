#include "garmentry/geometry/Offset.h"

#include <algorithm>
#include <cmath>

namespace OrvelSystem {
namespace {

constexpr int kMostSteps = 32;
/// A mitre reaches at most this many distances from its corner.
constexpr double kLongestMitre = 10.0;

Bezier stretch(const Bezier& edge, int index, int steps)
{
    return edge.part(static_cast<double>(index) / steps, static_cast<double>(index + 1) / steps);
}

/// From a corner to where the parallels of its two tangents meet.
Point2D mitre(Point2D arriving, Point2D leaving, double distance)
{
    const double reach = std::min(std::sqrt(2.0 / std::max(1.0 + arriving.dot(leaving), kEpsilon)), kLongestMitre);
    return (arriving + leaving).normalized().perpendicular() * (reach * distance);
}

bool keepsDistance(const Bezier& edge, double distance)
{
    const Bezier parallel = offsetEdge(edge, distance);
    return std::ranges::all_of(std::initializer_list<double>{0.25, 0.5, 0.75}, [&](double t) {
        const Point2D point = parallel.pointAt(t);
        return std::abs(point.distance(edge.pointAt(edge.nearest(point))) - std::abs(distance)) <= kOffsetTolerance;
    });
}

/// Makes the parallels of two neighbouring edges meet: cut back to their crossing inside a corner, drawn on outside it.
void join(Chain& first, Chain& second, Point2D mitrePoint)
{
    if (first.end().equals(second.start(), kSamePlace)) {
        second.edges.front().start = first.end();
        return;
    }
    const auto crossings = first.intersections(second);
    const auto atCorner = std::ranges::min_element(
        crossings, {}, [&](const auto& crossing) { return first.pointAt(crossing.first).distance(mitrePoint); });
    const double gap = first.end().distance(second.start());
    if (atCorner != crossings.end() && first.pointAt(atCorner->first).distance(mitrePoint) <= gap) {
        first = first.part({}, atCorner->first);
        second = second.part(atCorner->second, {second.edges.size() - 1, 1.0});
        second.edges.front().start = first.end();
        return;
    }

    // A curve that is stretched to a far mitre would leave its distance, so it gets a straight end.
    const bool isSlight = gap < 20.0 * kOffsetTolerance;
    if (first.edges.back().isCurve() && !isSlight)
        first.edges.push_back({first.end(), mitrePoint});
    if (second.edges.front().isCurve() && !isSlight)
        second.edges.insert(second.edges.begin(), {mitrePoint, second.start()});
    first.edges.back().end = second.edges.front().start = mitrePoint;
}

} // namespace

Bezier offsetEdge(const Bezier& edge, double distance)
{
    const Point2D first = edge.tangentAt(0.0);
    const Point2D last = edge.tangentAt(1.0);
    Bezier parallel{edge.start + first.perpendicular() * distance, edge.end + last.perpendicular() * distance};
    if (edge.control)
        parallel.control = *edge.control + mitre(first, last, distance);
    return parallel;
}

int offsetSteps(const Bezier& edge, double distance)
{
    const auto suffice = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            if (!keepsDistance(stretch(edge, i, steps), distance))
                return false;
        }
        return true;
    };
    int steps = 1;
    while (edge.isCurve() && steps < kMostSteps && !suffice(steps))
        steps *= 2;
    return steps;
}

std::vector<std::vector<Chain>> offsetEdges(std::span<const Chain> sizes, std::span<const double> distances,
                                            bool closed)
{
    const std::size_t edgeCount = sizes.empty() ? 0 : sizes.front().edges.size();
    // By edge, then by size.
    std::vector<std::vector<Chain>> parallels(edgeCount, std::vector<Chain>(sizes.size()));
    for (std::size_t edge = 0; edge < edgeCount; ++edge) {
        int steps = 1;
        for (std::size_t size = 0; size < sizes.size(); ++size)
            steps = std::max(steps, offsetSteps(sizes[size].edges[edge], distances[size]));
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            for (int i = 0; i < steps; ++i)
                parallels[edge][size].edges.push_back(
                    offsetEdge(stretch(sizes[size].edges[edge], i, steps), distances[size]));
        }
    }

    for (std::size_t edge = 0; edge + (closed ? 0 : 1) < edgeCount; ++edge) {
        const std::size_t next = (edge + 1) % edgeCount;
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            const Bezier& arriving = sizes[size].edges[edge];
            const Point2D leaving = sizes[size].edges[next].tangentAt(0.0);
            join(parallels[edge][size], parallels[next][size],
                 arriving.end + mitre(arriving.tangentAt(1.0), leaving, distances[size]));
        }
    }

    for (std::vector<Chain>& ofEdge : parallels)
        equalizeEdgeCounts(ofEdge);
    return parallels;
}

std::vector<Chain> offsetChains(std::span<const Chain> sizes, std::span<const double> distances, bool closed)
{
    std::vector<Chain> chains(sizes.size());
    for (const std::vector<Chain>& ofEdge : offsetEdges(sizes, distances, closed)) {
        for (std::size_t size = 0; size < sizes.size(); ++size)
            chains[size].append(ofEdge[size]);
    }
    return chains;
}

Chain offsetChain(const Chain& chain, double distance, bool closed)
{
    return offsetChains({&chain, 1}, {&distance, 1}, closed).front();
}

} // namespace OrvelSystem
