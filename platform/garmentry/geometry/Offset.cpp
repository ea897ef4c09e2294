#include "garmentry/geometry/Offset.h"

#include "garmentry/geometry/Crossing.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace OrvelSystem {
namespace {

constexpr int kMostSteps = 32;
/// A mitre reaches at most this many distances from its corner.
constexpr double kLongestMitre = 10.0;

/// A stretch of an edge that is gentle enough for offsetEdge(), and what has become of its parallel.
struct Stretch {
    std::size_t edge;
    Bezier source;
    double length;
    Chain parallel;
};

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

/// Judged against the exact parallel, and not by the distance from the edge: beyond a curve's centre no parallel keeps
/// that, however finely it is cut.
bool keepsDistance(const Bezier& edge, double distance)
{
    const Bezier parallel = offsetEdge(edge, distance);
    return std::ranges::all_of(std::initializer_list<double>{0.25, 0.5, 0.75}, [&](double t) {
        const Point2D exact = edge.pointAt(t) + edge.tangentAt(t).perpendicular() * distance;
        return exact.distance(parallel.pointAt(parallel.nearest(exact))) <= kOffsetTolerance;
    });
}

/// Makes the parallels of two neighbouring edges meet: cut back to their crossing inside a corner, drawn on outside it.
void join(Chain& first, Chain& second, Point2D mitrePoint)
{
    if (first.end().equals(second.start(), kSamePlace)) {
        second.edges.front().start = first.end();
        return;
    }
    const auto atCorner = nearestCrossing(first, second, mitrePoint);
    const double gap = first.end().distance(second.start());
    if (atCorner && atCorner->point.distance(mitrePoint) <= gap) {
        cutAt(*atCorner, first, second);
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

void joinCorners(std::vector<Stretch>& stretches, double distance, bool closed, bool outsideOnly)
{
    for (std::size_t i = 0; i + (closed ? 0 : 1) < stretches.size(); ++i) {
        Stretch& first = stretches[i];
        Stretch& second = stretches[(i + 1) % stretches.size()];
        const Point2D arriving = first.source.tangentAt(1.0);
        const Point2D leaving = second.source.tangentAt(0.0);
        if (!outsideOnly || arriving.cross(leaving) * distance < 0.0)
            join(first.parallel, second.parallel, first.source.end + mitre(arriving, leaving, distance));
    }
}

/// Whether the parallel between the first and the last of these stretches comes too near to them.
bool isCrowdedOut(std::span<Stretch* const> stretches, double distance)
{
    const Chain& longest = std::ranges::max(stretches.subspan(1, stretches.size() - 2), {}, &Stretch::length)->parallel;
    const Point2D middle = longest.pointAt(longest.length() / 2.0);
    return std::ranges::any_of(stretches, [&](const Stretch* stretch) {
        return middle.distance(stretch->source.pointAt(stretch->source.nearest(middle))) <
               std::abs(distance) - kOffsetTolerance;
    });
}

/// If the parallels of the first and the last stretch cross, they end there and those between shrink to that place.
bool cutLoop(std::span<Stretch* const> stretches, double distance)
{
    Chain& first = stretches.front()->parallel;
    Chain& last = stretches.back()->parallel;
    const auto crossings = first.intersections(last);
    if (crossings.empty() || !isCrowdedOut(stretches, distance))
        return false;

    const auto [onFirst, onLast] = crossings.front();
    cutAt({first.pointAt(onFirst), onFirst, onLast}, first, last);
    for (Stretch* between : stretches.subspan(1, stretches.size() - 2))
        between->parallel = {{{first.end(), first.end()}}};
    return true;
}

/// Inside a corner or a tight curve there is no room for the parallels of short edges, which would form a loop.
void cutLoops(std::vector<Stretch>& stretches, double distance, bool closed)
{
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const std::size_t end = closed ? i + stretches.size() - 1 : stretches.size();
        std::vector<Stretch*> near{&stretches[i]};
        double passed = 0.0;
        for (std::size_t j = i + 1; j < end && passed <= 2.0 * kLongestMitre * std::abs(distance); ++j) {
            near.push_back(&stretches[j % stretches.size()]);
            passed += near.back()->length;
        }
        while (near.size() > 2 && !cutLoop(near, distance))
            near.pop_back();
        if (near.size() > 2)
            i += near.size() - 2;
    }
}

/// For each edge of the line its stretch of the parallel, which has no length where there was no room for it.
std::vector<Chain> parallelByEdge(const Chain& line, std::span<const int> steps, double distance, bool closed)
{
    std::vector<Stretch> stretches;
    for (std::size_t edge = 0; edge < line.edges.size(); ++edge) {
        for (int i = 0; i < steps[edge]; ++i) {
            // A point that a file repeats makes an edge without a direction.
            if (const Bezier source = stretch(line.edges[edge], i, steps[edge]); source.length() > kSamePlace)
                stretches.push_back({edge, source, source.length(), {{offsetEdge(source, distance)}}});
        }
    }
    // A loop may close in the gap at an outside corner, so those are filled first.
    joinCorners(stretches, distance, closed, true);
    cutLoops(stretches, distance, closed);
    joinCorners(stretches, distance, closed, false);

    std::vector<Chain> parallels(line.edges.size());
    for (const Stretch& laid : stretches)
        parallels[laid.edge].append(laid.parallel);
    std::optional<Point2D> reached;
    for (Chain& parallel : parallels) {
        const Point2D start = reached.value_or(stretches.empty() ? line.start() : stretches.front().parallel.start());
        if (parallel.empty())
            parallel.edges.push_back({start, start});
        reached = parallel.end();
    }
    return parallels;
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
    std::vector<int> steps(edgeCount, 1);
    for (std::size_t edge = 0; edge < edgeCount; ++edge) {
        for (std::size_t size = 0; size < sizes.size(); ++size)
            steps[edge] = std::max(steps[edge], offsetSteps(sizes[size].edges[edge], distances[size]));
    }

    // By edge, then by size.
    std::vector<std::vector<Chain>> parallels(edgeCount);
    for (std::size_t size = 0; size < sizes.size(); ++size) {
        std::vector<Chain> ofSize = parallelByEdge(sizes[size], steps, distances[size], closed);
        for (std::size_t edge = 0; edge < edgeCount; ++edge)
            parallels[edge].push_back(std::move(ofSize[edge]));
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
    dropEmptyEdges(chains);
    return chains;
}

void dropEmptyEdges(std::span<Chain> sizes)
{
    for (std::size_t edge = sizes.empty() ? 0 : sizes.front().edges.size(); edge-- > 0;) {
        const auto isEmptyIn = [edge](const Chain& size) { return size.edges[edge].length() <= kSamePlace; };
        if (sizes.front().edges.size() > 1 && std::ranges::all_of(sizes, isEmptyIn)) {
            for (Chain& size : sizes)
                size.edges.erase(size.edges.begin() + static_cast<std::ptrdiff_t>(edge));
        }
    }
}

Chain offsetChain(const Chain& chain, double distance, bool closed)
{
    return offsetChains({&chain, 1}, {&distance, 1}, closed).front();
}

} // namespace OrvelSystem
