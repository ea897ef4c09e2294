/*
 * Keeps the stretches of a chain that lie left of a border, for one chain or for all sizes of a
 * line together. The border's crossings split each chain into distance intervals, and the middle
 * of each stretch decides its side. For several sizes, matching intervals are then cut in step
 * from joint to joint, so that edges with the same index correspond. The graded version needs a
 * border for each size and equal edge counts.
 */
#include "garmentry/geometry/Clipping.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// Distances along a chain.
struct Interval {
    double from = 0.0;
    double to = 0.0;
};

std::vector<Interval> intervalsLeftOf(const Chain& chain, const Line2D& border)
{
    std::vector<double> stops;
    for (const Chain::Place place : chain.intersections(border))
        stops.push_back(chain.distanceTo(place));
    stops.push_back(chain.length());

    std::vector<Interval> intervals;
    double from = 0.0;
    for (const double to : stops) {
        if (to - from <= kSamePlace)
            continue;
        if (border.signedDistance(chain.pointAt((from + to) / 2.0)) <= kSamePlace) {
            // Where the border only touches the chain, both neighbouring stretches are kept and
            // become one. On a chain of 10 met at 4 and 7, with the middle outside, the result is
            // 0 to 4 and 7 to 10.
            if (intervals.empty() || intervals.back().to != from)
                intervals.push_back({from});
            intervals.back().to = to;
        }
        from = to;
    }
    return intervals;
}

/// Takes one interval from each size.
GradedChain partOf(const GradedChain& sizes, const std::vector<Interval>& intervals)
{
    GradedChain part(sizes.size());
    std::vector<double> reached;
    std::ranges::transform(intervals, std::back_inserter(reached), &Interval::from);
    // Appends the next piece in every size and moves on to its end. Equalizing piece by piece, not
    // at the end, keeps the added points between the same joints in all sizes.
    const auto goOnTo = [&](const std::vector<double>& distances) {
        GradedChain step;
        for (std::size_t size = 0; size < sizes.size(); ++size)
            step.push_back(sizes[size].part(reached[size], distances[size]));
        equalizeEdgeCounts(step);
        for (std::size_t size = 0; size < sizes.size(); ++size)
            part[size].append(step[size]);
        reached = distances;
    };

    std::vector<double> joint(sizes.size());
    for (std::size_t edge = 0; edge < sizes.front().edges.size(); ++edge) {
        bool isKept = true;
        // Runs through every size even after one has lost the joint, since the running distances
        // must all advance. With a joint at 5 and 6 and intervals 0 to 8 and 0 to 5, the second
        // size loses it, so neither size stops there.
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            joint[size] += sizes[size].edges[edge].length();
            isKept &= joint[size] > reached[size] + kSamePlace && joint[size] < intervals[size].to - kSamePlace;
        }
        if (isKept)
            goOnTo(joint);
    }
    std::ranges::transform(intervals, joint.begin(), &Interval::to);
    goOnTo(joint);
    return part;
}

} // namespace

std::vector<Chain> partsLeftOf(const Chain& chain, const Line2D& border)
{
    std::vector<Chain> parts;
    for (const Interval& interval : intervalsLeftOf(chain, border))
        parts.push_back(chain.part(interval.from, interval.to));
    return parts;
}

std::optional<std::vector<GradedChain>> partsLeftOf(const GradedChain& sizes, std::span<const Line2D> borders)
{
    // By stretch, then by size.
    std::vector<std::vector<Interval>> stretches;
    for (std::size_t size = 0; size < sizes.size(); ++size) {
        const std::vector<Interval> intervals = intervalsLeftOf(sizes[size], borders[size]);
        // The first size sets the number of stretches. An empty list means that no size has
        // anything left, which differs from returning nothing.
        if (size > 0 && intervals.size() != stretches.size())
            return std::nullopt;
        stretches.resize(intervals.size());
        for (std::size_t i = 0; i < intervals.size(); ++i)
            stretches[i].push_back(intervals[i]);
    }

    std::vector<GradedChain> parts;
    for (const std::vector<Interval>& intervals : stretches)
        parts.push_back(partOf(sizes, intervals));
    return parts;
}

} // namespace OrvelSystem
