// The drawing that a plot's strokes make, whatever the pen did to make it.
//
// A plotter draws a marker's pieces one by one, each outline whole, so the edge that two packed pieces share is drawn
// twice, seldom end to end and often a step or two apart, and an exporter may give each segment a stroke of its own.
// Here every point of a stroke that lies on another stroke, within the snap distance, becomes a point of that stroke
// too; two stretches drawn along each other then pass through the same points in the same order and are one edge that
// knows how often it was drawn. What is left of the pen (its order, direction, runs and splits) is gone once the edges
// are joined through every point where just two of them meet.

#include "PlotAnalyse/PlanarGraph.h"
#include "PlotAnalyse/UnionFind.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace OrvelSystem::Import {

namespace {

/// The segments near a place are found through a grid whose cells are at least this many snap distances wide.
constexpr double kCellInSnaps = 4;
/// Two points already joined by the drawing within this many snap distances are one line coming back near itself, as
/// at the tip of a V notch or round a tight curve, and are not made to meet.
constexpr double kNearAlongInSnaps = 2;
/// Points looked at at most when following the drawing from a point.
constexpr std::size_t kMostPointsAlong = 64;
/// Pairs of segments tested at most for each segment, beyond a floor for small drawings: strokes piled on each other
/// past this are as tangled as those that cross too often.
constexpr std::size_t kMostPairsPerSegment = 256;
constexpr std::size_t kMostPairsAtLeast = 4'000'000;

double squaredDistanceToSegment(Point2D p, Point2D a, Point2D b, double& t)
{
    const Point2D edge = b - a;
    const double square = edge.dot(edge);
    t = square > 0.0 ? std::clamp((p - a).dot(edge) / square, 0.0, 1.0) : 0.0;
    const Point2D foot = a + edge * t;
    return (p - foot).dot(p - foot);
}

/// The cells of a grid that segments pass through, sorted once, with the segments of each cell found by a search.
class SegmentCells
{
public:
    SegmentCells(const std::vector<Point2D>& at, const std::vector<std::uint32_t>& segments, double smallest)
    {
        // Cells about as wide as a typical segment keep both the cells of a segment and the segments of a cell few;
        // no narrower than a few times the mean, so that one segment kilometres long crosses a bounded number.
        std::vector<double> lengths;
        lengths.reserve(segments.size());
        double total = 0.0;
        for (const std::uint32_t s : segments) {
            lengths.push_back(at[s].distance(at[s + 1]));
            total += std::isfinite(lengths.back()) ? lengths.back() : 0.0;
        }
        m_cell = smallest;
        if (!lengths.empty()) {
            const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
            std::ranges::nth_element(lengths, middle);
            constexpr double kSamplesPerSegment = 16.0;
            const double widest = 2.0 * total / (kSamplesPerSegment * static_cast<double>(lengths.size()));
            m_cell = std::max({smallest, std::isfinite(*middle) ? *middle : smallest, widest});
        }
        for (std::uint32_t k = 0; k < segments.size(); ++k) {
            const Point2D a = at[segments[k]];
            const Point2D b = at[segments[k] + 1];
            // Samples half a cell apart: a place within reach of the segment lies in a sample's cell or one beside it.
            const auto count = static_cast<std::size_t>(std::min(std::ceil(a.distance(b) / (m_cell / 2.0)), 1e7));
            std::uint64_t previous = 0;
            m_firstOwn.push_back(static_cast<std::uint32_t>(m_own.size()));
            for (std::size_t j = 0; j <= count; ++j) {
                const double t = count == 0 ? 0.0 : static_cast<double>(j) / static_cast<double>(count);
                const std::uint64_t key = keyOf(cellOf(a + (b - a) * t));
                if (j == 0 || key != previous) {
                    m_entries.emplace_back(key, k);
                    m_own.push_back(key);
                }
                previous = key;
            }
        }
        m_firstOwn.push_back(static_cast<std::uint32_t>(m_own.size()));
        std::ranges::sort(m_entries);
    }

    /// Each segment that passes near the segment, perhaps more than once; in the order of the cells, or where that
    /// does not count, in no set order, which is found faster.
    template <bool kAnyOrder = false, typename Visit>
    void nearSegment(std::uint32_t segment, Visit visit) const
    {
        for (std::uint32_t i = m_firstOwn[segment]; i < m_firstOwn[segment + 1]; ++i) {
            if constexpr (kAnyOrder)
                nearAnyOrder(m_own[i], visit);
            else
                near(m_own[i], visit);
        }
    }

    /// Each segment with a sample in the cell of the place or one beside it, perhaps more than once, in no set order:
    /// a column of three cells is one run of keys, found by one search.
    template <typename Visit>
    void nearAnyOrder(std::uint64_t key, Visit visit) const
    {
        const auto x = static_cast<std::int32_t>(key >> 32);
        const auto y = static_cast<std::int32_t>(key & 0xFFFFFFFFU);
        // Round row 0 the low halves of the keys wrap from all ones to zero, and the cells are found singly.
        if (y == 0 || y == -1) {
            near(key, visit);
            return;
        }
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            const std::uint64_t low = keyOf({x + dx, y - 1});
            const std::uint64_t high = keyOf({x + dx, y + 1});
            auto at = std::ranges::lower_bound(m_entries, std::pair(low, std::uint32_t{0}));
            for (; at != m_entries.end() && at->first <= high; ++at)
                visit(at->second);
        }
    }

    /// Each segment with a sample in the cell of the place or one beside it, perhaps more than once.
    template <typename Visit>
    void near(std::uint64_t key, Visit visit) const
    {
        const auto x = static_cast<std::int32_t>(key >> 32);
        const auto y = static_cast<std::int32_t>(key & 0xFFFFFFFFU);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const std::uint64_t other = keyOf({x + dx, y + dy});
                auto at = std::ranges::lower_bound(m_entries, std::pair(other, std::uint32_t{0}));
                for (; at != m_entries.end() && at->first == other; ++at)
                    visit(at->second);
            }
        }
    }

private:
    std::pair<std::int64_t, std::int64_t> cellOf(Point2D p) const
    {
        // A key holds 32 bits of each coordinate; a place beyond them shares the outermost cells.
        const auto cell = [this](double coordinate) {
            constexpr double kOutermost = 2147483646.0;
            return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / m_cell), -kOutermost, kOutermost));
        };
        return {cell(p.x), cell(p.y)};
    }
    static std::uint64_t keyOf(std::pair<std::int64_t, std::int64_t> cell)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.first)) << 32) |
               static_cast<std::uint32_t>(cell.second);
    }

    double m_cell = 1.0;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_entries;
    std::vector<std::uint64_t> m_own;
    std::vector<std::uint32_t> m_firstOwn;
};

/// Where the segment from point `a` and the one from point `c` cross away from their ends, as the share of the way
/// along each; none where they are parallel or meet only at or beyond an end.
std::optional<std::pair<double, double>> crossingWithin(const std::vector<Point2D>& at, std::uint32_t a,
                                                        std::uint32_t c)
{
    const Point2D ab = at[a + 1] - at[a];
    const Point2D cd = at[c + 1] - at[c];
    const double denominator = ab.cross(cd);
    if (denominator == 0.0)
        return std::nullopt;
    const double t = (at[c] - at[a]).cross(cd) / denominator;
    const double u = (at[c] - at[a]).cross(ab) / denominator;
    if (t <= 0.0 || t >= 1.0 || u <= 0.0 || u >= 1.0)
        return std::nullopt;
    return std::pair(t, u);
}

} // namespace

bool PlanarGraph::crossesTooOften(const std::vector<std::vector<Point2D>>& strokes, const DrawingTolerances& tolerances)
{
    // The pairs of segments that the drawing would test, counted the same way, but with nothing of the drawing built:
    // points in one place are told by their coordinates, and a point on a segment ends the test of the pair.
    const double snap = tolerances.snap;
    // Each pair of segments is tested at most once, and crosses at most once: strokes of too few segments to pass
    // either limit need no test at all.
    std::size_t most = 0;
    for (const std::vector<Point2D>& stroke : strokes)
        most += stroke.size() < 2 ? 0 : stroke.size() - 1;
    if (most < 2 || most * (most - 1) / 2 <= std::min(tolerances.mostCrossings, kMostPairsAtLeast))
        return false;

    std::vector<Point2D> at;
    std::vector<std::uint32_t> segments;
    std::vector<Point2D> points;
    for (const std::vector<Point2D>& stroke : strokes) {
        points.clear();
        for (Point2D p : stroke) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            if (tolerances.step > 0.0)
                p = {std::round(p.x / tolerances.step) * tolerances.step,
                     std::round(p.y / tolerances.step) * tolerances.step};
            if (points.empty() || p.x != points.back().x || p.y != points.back().y)
                points.push_back(p);
        }
        if (points.size() >= 2) {
            const auto first = static_cast<std::uint32_t>(at.size());
            for (std::uint32_t i = 0; i + 1 < points.size(); ++i)
                segments.push_back(first + i);
            at.insert(at.end(), points.begin(), points.end());
        }
    }
    const auto same = [&](std::uint32_t p, std::uint32_t q) { return at[p].x == at[q].x && at[p].y == at[q].y; };

    const SegmentCells cells(at, segments, kCellInSnaps * snap);
    std::vector<std::uint32_t> seen(segments.size(), std::numeric_limits<std::uint32_t>::max());
    const std::size_t mostPairs = std::max(kMostPairsAtLeast, kMostPairsPerSegment * segments.size());
    std::size_t pairs = 0;
    std::size_t crossings = 0;
    bool tooTangled = false;
    const double snap2 = snap * snap;
    const auto pointOn = [&](std::uint32_t p, std::uint32_t s) {
        const std::uint32_t c = segments[s];
        if (same(p, c) || same(p, c + 1))
            return false;
        double t = 0.0;
        return squaredDistanceToSegment(at[p], at[c], at[c + 1], t) <= snap2;
    };
    for (std::uint32_t first = 0; first < segments.size() && !tooTangled; ++first) {
        const std::uint32_t a = segments[first];
        cells.nearSegment<true>(first, [&](std::uint32_t second) {
            if (second <= first || std::exchange(seen[second], first) == first || tooTangled)
                return;
            if (++pairs > mostPairs) {
                tooTangled = true;
                return;
            }
            const std::uint32_t c = segments[second];
            bool touches = false;
            for (const std::uint32_t p : {a, a + 1})
                touches = pointOn(p, second) || touches;
            for (const std::uint32_t p : {c, c + 1})
                touches = pointOn(p, first) || touches;
            if (touches || same(a, c) || same(a, c + 1) || same(a + 1, c) || same(a + 1, c + 1))
                return;
            if (!crossingWithin(at, a, c))
                return;
            if (++crossings > tolerances.mostCrossings)
                tooTangled = true;
        });
    }
    return tooTangled;
}

void PlanarGraph::draw(const std::vector<std::vector<Point2D>>& strokes, const DrawingTolerances& tolerances,
                       const std::vector<int>& groups)
{
    const double snap = tolerances.snap;
    const double onePoint = std::min(tolerances.onePoint, snap);

    // Every point of every stroke, rounded to the file's steps, the strokes one after the other.
    std::vector<Point2D> at;
    std::vector<std::uint32_t> strokeOf;
    std::vector<bool> freeEnd;
    std::vector<std::uint32_t> firstOf{0};
    for (std::uint32_t k = 0; k < strokes.size(); ++k) {
        std::vector<Point2D> points;
        for (Point2D p : strokes[k]) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            if (tolerances.step > 0.0)
                p = {std::round(p.x / tolerances.step) * tolerances.step,
                     std::round(p.y / tolerances.step) * tolerances.step};
            if (points.empty() || p.x != points.back().x || p.y != points.back().y)
                points.push_back(p);
        }
        if (points.size() >= 2) {
            const bool closed =
                points.size() > 2 && points.front().x == points.back().x && points.front().y == points.back().y;
            for (std::size_t i = 0; i < points.size(); ++i) {
                at.push_back(points[i]);
                strokeOf.push_back(k);
                freeEnd.push_back(!closed && (i == 0 || i + 1 == points.size()));
            }
        }
        firstOf.push_back(static_cast<std::uint32_t>(at.size()));
    }
    const auto points = static_cast<std::uint32_t>(at.size());
    const auto isLast = [&](std::uint32_t id) { return firstOf[strokeOf[id] + 1] == id + 1; };

    // Points in one place are one point: that is how pen runs meet end to end.
    UnionFind places(points);
    {
        std::vector<std::uint32_t> byPlace(points);
        std::iota(byPlace.begin(), byPlace.end(), 0U);
        std::ranges::sort(byPlace, {}, [&](std::uint32_t id) { return std::pair(at[id].x, at[id].y); });
        for (std::size_t i = 1; i < byPlace.size(); ++i) {
            if (at[byPlace[i]].x == at[byPlace[i - 1]].x && at[byPlace[i]].y == at[byPlace[i - 1]].y)
                places.unite(byPlace[i], byPlace[i - 1]);
        }
    }
    std::vector<std::uint32_t> exact(points);
    for (std::uint32_t id = 0; id < points; ++id)
        exact[id] = places.root(id);

    // The segments, each by its first point, and the drawing as drawn, place by place, to follow it from a point.
    std::vector<std::uint32_t> segments;
    std::vector<std::vector<std::uint32_t>> drawnFrom(points);
    for (std::uint32_t id = 0; id + 1 < points; ++id) {
        if (!isLast(id)) {
            segments.push_back(id);
            drawnFrom[exact[id]].push_back(exact[id + 1]);
            drawnFrom[exact[id + 1]].push_back(exact[id]);
        }
    }
    // Whether the drawing already leads from one point to the other within a few snap distances.
    std::vector<std::pair<std::uint32_t, double>> todo;
    const auto joinedNear = [&](std::uint32_t from, std::uint32_t to) {
        from = exact[from];
        to = exact[to];
        todo.assign(1, {from, kNearAlongInSnaps * snap});
        for (std::size_t next = 0; next < todo.size() && next < kMostPointsAlong; ++next) {
            const auto [place, left] = todo[next];
            if (place == to)
                return true;
            for (const std::uint32_t other : drawnFrom[place]) {
                const double rest = left - at[place].distance(at[other]);
                if (rest >= 0.0 && std::ranges::none_of(todo, [&](const auto& seen) { return seen.first == other; }))
                    todo.emplace_back(other, rest);
            }
        }
        return false;
    };

    // Where each segment is cut: at a parameter along it, by a point.
    struct Cut {
        std::uint32_t segment;
        double t;
        std::uint32_t point;
    };
    std::vector<Cut> cuts;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> meet;
    std::vector<Point2D> crossingsAt;
    const SegmentCells cells(at, segments, kCellInSnaps * snap);
    std::vector<std::uint32_t> seen(segments.size(), std::numeric_limits<std::uint32_t>::max());
    const std::size_t mostPairs = std::max(kMostPairsAtLeast, kMostPairsPerSegment * segments.size());
    std::size_t pairs = 0;
    const double snap2 = snap * snap;

    // A point that lies on another segment: one with its nearer point where that is close enough, or where either is
    // where a stroke ends; else a point of that segment too.
    const auto pointOn = [&](std::uint32_t p, std::uint32_t s) {
        const std::uint32_t c = segments[s];
        const std::uint32_t d = c + 1;
        if (exact[p] == exact[c] || exact[p] == exact[d])
            return false;
        double t = 0.0;
        if (squaredDistanceToSegment(at[p], at[c], at[d], t) > snap2)
            return false;
        const std::uint32_t q = at[p].distance(at[c]) <= at[p].distance(at[d]) ? c : d;
        const double toQ = at[p].distance(at[q]);
        const double length = at[c].distance(at[d]);
        const bool footNearEnd = std::min(t, 1.0 - t) * length <= onePoint;
        if (toQ <= onePoint || (toQ <= snap && (freeEnd[p] || freeEnd[q] || footNearEnd))) {
            if (!joinedNear(p, q))
                meet.emplace_back(p, q);
        } else if (!footNearEnd && !joinedNear(p, c) && !joinedNear(p, d)) {
            cuts.push_back({s, t, p});
        }
        return true;
    };

    for (std::uint32_t first = 0; first < segments.size() && !m_tooTangled; ++first) {
        const std::uint32_t a = segments[first];
        const auto test = [&](std::uint32_t second) {
            if (second <= first || std::exchange(seen[second], first) == first || m_tooTangled)
                return;
            if (++pairs > mostPairs) {
                m_tooTangled = true;
                return;
            }
            const std::uint32_t c = segments[second];
            bool touches = false;
            for (const std::uint32_t p : {a, a + 1})
                touches = pointOn(p, second) || touches;
            for (const std::uint32_t p : {c, c + 1})
                touches = pointOn(p, first) || touches;
            if (touches || exact[a] == exact[c] || exact[a] == exact[c + 1] || exact[a + 1] == exact[c] ||
                exact[a + 1] == exact[c + 1])
                return;
            // Two segments that cross away from all their points are both cut where they cross.
            const auto shares = crossingWithin(at, a, c);
            if (!shares)
                return;
            const auto [t, u] = *shares;
            if (++m_crossings > tolerances.mostCrossings) {
                m_tooTangled = true;
                return;
            }
            const auto crossing = static_cast<std::uint32_t>(at.size() + crossingsAt.size());
            crossingsAt.push_back(at[a] + (at[a + 1] - at[a]) * t);
            cuts.push_back({first, t, crossing});
            cuts.push_back({second, u, crossing});
        };
        cells.nearSegment(first, test);
    }
    if (m_tooTangled)
        return;

    // The points where strokes cross are points like the others.
    for (const Point2D crossing : crossingsAt) {
        at.push_back(crossing);
        freeEnd.push_back(false);
        places.add();
    }
    for (const auto& [p, q] : meet)
        places.unite(p, q);
    // Each place lies on one of its points: a point that a stroke passes through rather than one where it stops, so
    // that an end moves onto the line it meets, and of those the lowest, whatever order the strokes came in.
    std::vector<std::uint32_t> placeOf(at.size());
    std::vector<std::uint32_t> chosen(at.size(), std::numeric_limits<std::uint32_t>::max());
    const auto rank = [&](std::uint32_t id) { return std::tuple(freeEnd[id], at[id].x, at[id].y); };
    for (std::uint32_t id = 0; id < at.size(); ++id) {
        placeOf[id] = places.root(id);
        std::uint32_t& best = chosen[placeOf[id]];
        if (best == std::numeric_limits<std::uint32_t>::max() || rank(id) < rank(best))
            best = id;
    }
    const auto positionOf = [&](std::uint32_t place) { return at[chosen[place]]; };

    // Each stroke as the places it passes, its cuts in order along each segment.
    std::ranges::sort(cuts, [&](const Cut& x, const Cut& y) {
        return std::tuple(x.segment, x.t, at[x.point].x, at[x.point].y) <
               std::tuple(y.segment, y.t, at[y.point].x, at[y.point].y);
    });
    struct Step {
        std::uint32_t from;
        std::uint32_t to;
        std::uint32_t times;
    };
    std::vector<Step> steps;
    std::unordered_map<std::uint64_t, std::uint32_t> stepOf;
    std::vector<int> groupAt(at.size(), std::numeric_limits<int>::min());
    std::vector<std::uint32_t> passed;
    std::size_t nextCut = 0;
    std::size_t nextSegment = 0;
    std::vector<std::uint32_t> own;
    m_drawnStrokes.assign(strokes.size(), {});
    for (std::uint32_t k = 0; k < strokes.size(); ++k) {
        passed.clear();
        own.clear();
        const auto pass = [&](std::vector<std::uint32_t>& sequence, std::uint32_t id) {
            const std::uint32_t place = placeOf[id];
            if (!sequence.empty() && sequence.back() == place)
                return;
            // Out to a place no further than the snap distance and straight back is no line at all.
            if (sequence.size() >= 2 && sequence[sequence.size() - 2] == place &&
                positionOf(sequence.back()).distance(positionOf(place)) <= snap) {
                sequence.pop_back();
                return;
            }
            sequence.push_back(place);
        };
        for (std::uint32_t id = firstOf[k]; id < firstOf[k + 1]; ++id) {
            pass(passed, id);
            pass(own, id);
            if (nextSegment < segments.size() && segments[nextSegment] == id) {
                for (; nextCut < cuts.size() && cuts[nextCut].segment == nextSegment; ++nextCut) {
                    pass(passed, cuts[nextCut].point);
                    if (cuts[nextCut].point < points)
                        pass(own, cuts[nextCut].point);
                }
                ++nextSegment;
            }
        }
        for (const std::uint32_t place : own)
            m_drawnStrokes[k].push_back(positionOf(place));
        const int group = groups.empty() ? 0 : groups[k];
        for (std::size_t i = 0; i < passed.size(); ++i) {
            int& there = groupAt[passed[i]];
            if (there != std::numeric_limits<int>::min() && there != group)
                m_groupsMeet = true;
            there = group;
            if (i == 0)
                continue;
            const std::uint32_t from = std::min(passed[i - 1], passed[i]);
            const std::uint32_t to = std::max(passed[i - 1], passed[i]);
            const auto [found, added] =
                stepOf.try_emplace((std::uint64_t{from} << 32) | to, static_cast<std::uint32_t>(steps.size()));
            if (added)
                steps.push_back({from, to, 0});
            ++steps[found->second].times;
        }
    }

    // The steps that leave each place.
    std::vector<std::vector<std::uint32_t>> leaving(at.size());
    for (std::uint32_t s = 0; s < steps.size(); ++s) {
        leaving[steps[s].from].push_back(s);
        leaving[steps[s].to].push_back(s);
    }
    // A place is a node unless just two steps meet there, drawn as often as each other.
    const auto isNode = [&](std::uint32_t place) {
        const std::vector<std::uint32_t>& there = leaving[place];
        return there.size() != 2 || steps[there[0]].times != steps[there[1]].times;
    };
    std::unordered_map<std::uint32_t, std::uint32_t> nodeOfPlace;
    const auto nodeAt = [&](std::uint32_t place) {
        const auto [found, added] = nodeOfPlace.try_emplace(place, static_cast<std::uint32_t>(m_nodes.size()));
        if (added)
            m_nodes.push_back(positionOf(place));
        return found->second;
    };
    std::vector<bool> used(steps.size(), false);
    const auto follow = [&](std::uint32_t place, std::uint32_t step) {
        Edge edge;
        edge.from = nodeAt(place);
        edge.strokes = steps[step].times;
        edge.points.push_back(positionOf(place));
        while (true) {
            used[step] = true;
            place = steps[step].from == place ? steps[step].to : steps[step].from;
            edge.points.push_back(positionOf(place));
            if (isNode(place) || edge.points.size() > 2 * steps.size())
                break;
            const std::vector<std::uint32_t>& there = leaving[place];
            const std::uint32_t next = there[0] == step ? there[1] : there[0];
            if (used[next]) {
                break;
            }
            step = next;
        }
        edge.to = nodeAt(place);
        m_edges.push_back(std::move(edge));
    };
    // Places in order of position, so that the edges do not follow the order of the strokes.
    std::vector<std::uint32_t> order;
    for (std::uint32_t place = 0; place < at.size(); ++place) {
        if (placeOf[place] == place && !leaving[place].empty())
            order.push_back(place);
    }
    std::ranges::sort(order, {}, [&](std::uint32_t place) {
        const Point2D p = positionOf(place);
        return std::pair(p.x, p.y);
    });
    for (const std::uint32_t place : order) {
        if (!isNode(place))
            continue;
        for (const std::uint32_t step : leaving[place]) {
            if (!used[step])
                follow(place, step);
        }
    }
    // What is left are rings through places where just two steps meet, each from its lowest place.
    for (const std::uint32_t place : order) {
        for (const std::uint32_t step : leaving[place]) {
            if (!used[step]) {
                nodeAt(place);
                follow(place, step);
                m_edges.back().to = m_edges.back().from;
            }
        }
    }
}

} // namespace OrvelSystem::Import
