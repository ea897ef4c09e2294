#include "PlotAnalyse/StrokeJoining.h"

#include "PlotAnalyse/MeetingRules.h"
#include "PlotAnalyse/OutlineMarks.h"
#include "PlotAnalyse/PlanarGraph.h"
#include "PlotAnalyse/UnionFind.h"
#include "Source/Segment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace OrvelSystem::Import {

namespace {

/// The strokes near a place are found through a grid whose cells are at least this many join tolerances wide.
constexpr double kCellInTolerances = 4;
/// An end joins no stroke that it already reaches this many join tolerances along the strokes that it is joined to.
constexpr double kNearAlongInTolerances = 4;
/// Joints followed from an end at most, where many short strokes meet at one place.
constexpr std::size_t kMostJointsAlong = 64;

struct Stroke {
    std::vector<Point> points;
    int frame = 0;
    std::size_t rank = 0; ///< In reading order.

    int last() const { return static_cast<int>(points.size()) - 1; }
};

/// Where the edges of the strokes pass: the cells of a grid that each edge crosses, sorted once, so that a marker's
/// million of them take no memory block each.
class EdgeGrid
{
public:
    EdgeGrid(const std::vector<Stroke>& strokes, double smallestCell) : m_cell(smallestCell)
    {
        // Cells about as wide as a typical edge keep both the entries of an edge and the edges of a cell few, whatever
        // the unit of the file.
        std::vector<double> lengths;
        for (const Stroke& stroke : strokes) {
            for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i)
                lengths.push_back(stroke.points[i].distance(stroke.points[i + 1]));
        }
        if (!lengths.empty()) {
            // However the lengths are spread, the cells are no narrower than a few times the mean edge: one edge
            // kilometres long among short ones then crosses a bounded number of cells, and all edges together cross
            // at most some kSamplesPerEdge for each edge.
            constexpr double kSamplesPerEdge = 16.0;
            double total = 0.0;
            for (const double length : lengths)
                total += std::isfinite(length) ? length : 0.0;
            const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
            std::ranges::nth_element(lengths, middle);
            const double widest = 2.0 * total / (kSamplesPerEdge * static_cast<double>(lengths.size()));
            m_cell = std::max({smallestCell, std::isfinite(*middle) ? *middle : smallestCell, widest});
        }
        for (std::size_t k = 0; k < strokes.size(); ++k) {
            const std::vector<Point>& points = strokes[k].points;
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                add(k, i, points[i], points[i + 1]);
        }
        std::ranges::sort(m_cells);
        m_seen.assign(m_edges.size(), 0);
        indexCells();
    }

    /// Offers each edge that passes within reach of the point once, as its stroke and first vertex.
    template <typename Visit>
    void near(Point2D point, Visit visit)
    {
        ++m_stamp;
        const auto [cx, cy] = cellOf(point);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const std::uint64_t key = keyOf(cx + dx, cy + dy);
                for (std::size_t at = firstOf(key); at < m_cells.size() && m_cells[at].first == key; ++at) {
                    if (std::exchange(m_seen[m_cells[at].second], m_stamp) != m_stamp)
                        visit(m_edges[m_cells[at].second].first, m_edges[m_cells[at].second].second);
                }
            }
        }
    }

private:
    std::pair<std::int64_t, std::int64_t> cellOf(Point2D point) const
    {
        // A key holds 32 bits of each coordinate; a place beyond them (which no reader lets through) shares the
        // outermost cells rather than overflow.
        const auto cell = [this](double coordinate) {
            constexpr double kOutermost = 2147483647.0;
            return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / m_cell), -kOutermost, kOutermost));
        };
        return {cell(point.x), cell(point.y)};
    }
    static std::uint64_t keyOf(std::int64_t x, std::int64_t y)
    {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
    }

    static std::size_t hashOf(std::uint64_t key, int bits)
    {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - bits));
    }

    /// Where each cell's entries start among the sorted cells, found by the cell's key in a table of its own: a
    /// search costs a look or two, rather than a binary search through all cells for each of nine.
    void indexCells()
    {
        std::size_t distinct = 0;
        for (std::size_t at = 0; at < m_cells.size(); ++at)
            distinct += at == 0 || m_cells[at].first != m_cells[at - 1].first ? 1 : 0;
        m_bits = 1;
        while ((std::size_t{1} << m_bits) < distinct + distinct / 2 + 1)
            ++m_bits;
        m_starts.assign(std::size_t{1} << m_bits, kNoCell);
        const std::size_t mask = m_starts.size() - 1;
        for (std::size_t at = 0; at < m_cells.size(); ++at) {
            if (at > 0 && m_cells[at].first == m_cells[at - 1].first)
                continue;
            std::size_t slot = hashOf(m_cells[at].first, m_bits);
            while (m_starts[slot] != kNoCell)
                slot = (slot + 1) & mask;
            m_starts[slot] = static_cast<std::uint32_t>(at);
        }
    }

    /// The first entry of the cell; past the end when no edge crosses it.
    std::size_t firstOf(std::uint64_t key) const
    {
        const std::size_t mask = m_starts.size() - 1;
        for (std::size_t slot = hashOf(key, m_bits);; slot = (slot + 1) & mask) {
            const std::uint32_t start = m_starts[slot];
            if (start == kNoCell)
                return m_cells.size();
            if (m_cells[start].first == key)
                return start;
        }
    }

    void add(std::size_t stroke, std::size_t index, Point2D a, Point2D b)
    {
        const auto edge = static_cast<std::uint32_t>(m_edges.size());
        m_edges.emplace_back(static_cast<std::uint32_t>(stroke), static_cast<std::uint32_t>(index));
        // Samples half a cell apart: a place within reach of the edge lies in a sample's cell or one beside it.
        const double steps = std::ceil(a.distance(b) / (m_cell / 2.0));
        const auto count = static_cast<std::size_t>(std::min(steps, 1e7));
        std::uint64_t previous = 0;
        for (std::size_t j = 0; j <= count; ++j) {
            const double t = count == 0 ? 0.0 : static_cast<double>(j) / static_cast<double>(count);
            const auto [cx, cy] = cellOf(a + (b - a) * t);
            const std::uint64_t key = keyOf(cx, cy);
            if (j == 0 || key != previous)
                m_cells.emplace_back(key, edge);
            previous = key;
        }
    }

    double m_cell;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_edges;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_cells;
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_stamp = 0;
    static constexpr std::uint32_t kNoCell = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> m_starts;
    int m_bits = 1;
};

/// A place on a stroke where it meets another: a vertex, or a point part way along an edge. `u` counts the vertices
/// from 0, so that a place between vertex 3 and 4 has a u between 3 and 4.
struct Anchor {
    std::size_t stroke;
    double u;
    Point2D position;
};

double foot(Point2D point, Point2D a, Point2D b)
{
    const Point2D edge = b - a;
    const double square = edge.dot(edge);
    return square > 0.0 ? std::clamp((point - a).dot(edge) / square, 0.0, 1.0) : 0.0;
}

using Key = std::vector<std::pair<std::int64_t, std::int64_t>>;

/// The points rounded to a millionth, into `key`, whose block is reused from one stroke to the next.
void keyOf(const std::vector<Point>& points, Key& key)
{
    key.clear();
    for (const Point& point : points)
        key.emplace_back(std::llround(point.x * 1e6), std::llround(point.y * 1e6));
}

std::size_t hashOf(std::span<const std::pair<std::int64_t, std::int64_t>> key)
{
    std::size_t hash = key.size();
    for (const auto& [x, y] : key)
        hash = (hash ^ std::hash<std::int64_t>()(x)) * 0x100000001B3ULL ^ std::hash<std::int64_t>()(y);
    return hash;
}

/// The same for a stroke whichever way it was plotted, and for a closed one wherever it starts.
void canonicalKey(const std::vector<Point>& points, bool closed, Key& key, Key& reverse)
{
    keyOf(points, key);
    if (closed) {
        key.pop_back();
        std::rotate(key.begin(), std::ranges::min_element(key), key.end());
        reverse.assign(key.rbegin(), key.rend());
        std::rotate(reverse.begin(), std::ranges::min_element(reverse), reverse.end());
        if (reverse < key)
            key.swap(reverse);
        return;
    }
    // The lesser of the two directions, found without a copy of the reverse.
    if (std::lexicographical_compare(key.rbegin(), key.rend(), key.begin(), key.end()))
        std::ranges::reverse(key);
}

/// The keys of the strokes taken so far, side by side in one block, found through a table of their own: a marker of
/// many strokes needs no block for each.
class KeySet
{
public:
    explicit KeySet(std::size_t most)
    {
        std::size_t size = 16;
        while (size < 2 * most)
            size *= 2;
        m_slots.assign(size, kEmpty);
    }

    /// Whether the key is new; it is kept if so.
    bool insert(const Key& key)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] == kEmpty) {
                m_slots[slot] = m_starts.size();
                m_starts.push_back(m_points.size());
                m_points.insert(m_points.end(), key.begin(), key.end());
                return true;
            }
            const std::size_t kept = m_slots[slot];
            const std::size_t from = m_starts[kept];
            const std::size_t to = kept + 1 < m_starts.size() ? m_starts[kept + 1] : m_points.size();
            if (std::ranges::equal(std::span(m_points).subspan(from, to - from), key))
                return false;
        }
    }

private:
    static constexpr std::size_t kEmpty = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> m_slots;
    std::vector<std::size_t> m_starts;
    Key m_points;
};

/// A stroke after joining, and the places along it where it meets others.
struct Run {
    std::vector<Point> points;
    std::size_t rank = 0; ///< The first in reading order of the strokes it was made of.
    bool closed = false;
};

/// The direction in which a stroke leaves one of its ends, 2 k for its start and 2 k + 1 for its end, in radians.
double leaving(const std::vector<Stroke>& strokes, std::size_t end)
{
    const std::vector<Point>& points = strokes[end / 2].points;
    const bool atStart = end % 2 == 0;
    const Point2D from = atStart ? points.front() : points.back();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point2D to = atStart ? points[i] : points[points.size() - 1 - i];
        if (!to.equals(from))
            return std::atan2(to.y - from.y, to.x - from.x);
    }
    return 0.0;
}

/// Where a stretch is plotted twice, the stretch may be the edge that two closed shapes share: two pieces plotted side
/// by side, a shape drawn on a piece's edge, the middle of four pieces plotted two by two, or the place where one
/// piece's edge passes along the tops of two others. It is then drawn once with each shape, as though each were plotted
/// in one stroke, and each copy goes on into the stroke on its own side, as two lines side by side would. Round each
/// such place the ends pair with their neighbours, in one of two ways; the copy on the left going from its start to its
/// end lies counter-clockwise of its twin at its start and clockwise at its end. The way that pairs no two copies of
/// one stretch holds, provided it is the only one and every pair holds a copy; else the copies ending there are taken
/// once after all. The joints found, both ways; `twins` holds each stroke and its later copy.
std::unordered_map<std::size_t, std::size_t>
jointsOfSharedEdges(const std::vector<Stroke>& strokes, UnionFind& places,
                    const std::vector<std::pair<std::size_t, std::size_t>>& twins)
{
    std::unordered_map<std::size_t, std::size_t> joints;
    if (twins.empty())
        return joints;
    // A stretch plotted more than twice, or a closed one, is left to be taken once.
    std::unordered_map<std::size_t, int> timesCopied;
    for (const auto& [earlier, later] : twins) {
        ++timesCopied[earlier];
        ++timesCopied[later];
    }
    // The copy of each stroke, and which of the two is on the left.
    std::unordered_map<std::size_t, std::pair<std::size_t, bool>> twinOf;
    for (const auto& [earlier, later] : twins) {
        if (timesCopied[earlier] == 1 && timesCopied[later] == 1 &&
            places.root(2 * earlier) != places.root(2 * earlier + 1)) {
            twinOf[earlier] = {later, true};
            twinOf[later] = {earlier, false};
        }
    }
    // The ends at each place where copies end; a stroke that passes through goes on there, and pairs with nothing.
    std::unordered_map<std::size_t, std::vector<std::size_t>> endsThere;
    for (const auto& [stroke, twin] : twinOf) {
        for (const std::size_t end : {2 * stroke, 2 * stroke + 1})
            endsThere.try_emplace(places.root(end));
    }
    std::unordered_set<std::size_t> removedCopies;
    for (const auto& [earlier, later] : twins) {
        if (!twinOf.contains(later))
            removedCopies.insert(later);
    }
    for (std::size_t end = 0; end < 2 * strokes.size(); ++end) {
        if (const auto there = endsThere.find(places.root(end));
            there != endsThere.end() && !removedCopies.contains(end / 2))
            there->second.push_back(end);
    }

    // The pairs round a place, or none where the place settles nothing.
    const auto pairsAt = [&](const std::vector<std::size_t>& ends) {
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        if (ends.size() % 2 != 0 || ends.size() < 4)
            return pairs;
        struct Way {
            double angle;
            int side;
            std::size_t end;
        };
        std::vector<Way> ways;
        for (const std::size_t end : ends) {
            const auto twin = twinOf.find(end / 2);
            if (twin == twinOf.end()) {
                ways.push_back({leaving(strokes, end), 0, end});
                continue;
            }
            // Copies leave as the left one does, side by side.
            const std::size_t left = twin->second.second ? end / 2 : twin->second.first;
            const bool leftsStart = places.root(2 * left) == places.root(end);
            const double angle = leaving(strokes, leftsStart ? 2 * left : 2 * left + 1);
            const bool isLeft = end / 2 == left;
            ways.push_back({angle, isLeft == leftsStart ? 1 : -1, end});
        }
        std::ranges::sort(ways, {}, [](const Way& way) { return std::pair(way.angle, way.side); });
        const auto isCopy = [&](std::size_t end) { return twinOf.contains(end / 2); };
        std::optional<std::vector<std::pair<std::size_t, std::size_t>>> chosen;
        for (const std::size_t shift : {0U, 1U}) {
            std::vector<std::pair<std::size_t, std::size_t>> pairing;
            bool good = true;
            for (std::size_t k = shift; k < ways.size() + shift && good; k += 2) {
                const std::size_t a = ways[k % ways.size()].end;
                const std::size_t b = ways[(k + 1) % ways.size()].end;
                const auto twin = twinOf.find(a / 2);
                good = (isCopy(a) || isCopy(b)) && !(twin != twinOf.end() && twin->second.first == b / 2);
                pairing.emplace_back(a, b);
            }
            if (!good)
                continue;
            if (chosen)
                return pairs;
            chosen = std::move(pairing);
        }
        return chosen ? *chosen : pairs;
    };

    // Copies that do not pair off at both their places are taken once, which changes the places they end at.
    std::unordered_map<std::size_t, std::vector<std::pair<std::size_t, std::size_t>>> settled;
    for (bool changed = true; changed;) {
        changed = false;
        settled.clear();
        for (const auto& [root, ends] : endsThere) {
            if (std::vector<std::pair<std::size_t, std::size_t>> pairs = pairsAt(ends); !pairs.empty())
                settled.emplace(root, std::move(pairs));
        }
        std::vector<std::size_t> unsettled;
        for (const auto& [stroke, twin] : twinOf) {
            if (twin.second &&
                (!settled.contains(places.root(2 * stroke)) || !settled.contains(places.root(2 * stroke + 1)) ||
                 !settled.contains(places.root(2 * twin.first)) || !settled.contains(places.root(2 * twin.first + 1))))
                unsettled.push_back(stroke);
        }
        for (const std::size_t earlier : unsettled) {
            // The later copy leaves the places where it ends.
            const std::size_t later = twinOf.at(earlier).first;
            for (const std::size_t end : {2 * later, 2 * later + 1}) {
                if (const auto there = endsThere.find(places.root(end)); there != endsThere.end())
                    std::erase(there->second, end);
            }
            twinOf.erase(later);
            twinOf.erase(earlier);
            changed = true;
        }
    }
    for (const auto& [root, pairs] : settled) {
        for (const auto& [a, b] : pairs) {
            joints[a] = b;
            joints[b] = a;
        }
    }
    return joints;
}

/// How far apart strokes meet (cm).
struct JoinTolerances {
    double ends;  ///< An end and another end or a plotted point.
    double along; ///< An end and an edge part way along it, and a stroke and the stroke it keeps to.
};

/// Joins the strokes of one piece; the result runs in an order of their own.
std::vector<Run> joinGroup(std::vector<Stroke> strokes, const JoinTolerances& tolerances, bool& framesContinue)
{
    const double tolerance = tolerances.ends;
    // Every stroke end is a place; the places along other strokes that ends lie on are more.
    UnionFind places;
    std::vector<Anchor> anchors;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        for (const int side : {0, 1}) {
            const int index = side == 0 ? 0 : strokes[k].last();
            anchors.push_back({k, static_cast<double>(index), strokes[k].points[index]});
            places.add();
        }
    }
    std::map<std::pair<std::size_t, double>, std::size_t> inner;
    const auto anchorAt = [&](std::size_t stroke, double u, Point2D position) {
        if (u == 0.0)
            return 2 * stroke;
        if (u == strokes[stroke].last())
            return 2 * stroke + 1;
        const auto [found, added] = inner.try_emplace({stroke, u}, anchors.size());
        if (added) {
            anchors.push_back({stroke, u, position});
            places.add();
        }
        return found->second;
    };

    // Ends in one place meet, whatever else lies near. The ends are sorted by place, and by number within one, so that
    // those in a place follow each other.
    const auto placeKey = [&](std::size_t end) { return std::pair(anchors[end].position.x, anchors[end].position.y); };
    std::vector<std::size_t> byPlace(2 * strokes.size());
    {
        // Sorted with their places beside them, which a search through the anchors for each comparison would not be.
        std::vector<std::tuple<double, double, std::size_t>> sorted(byPlace.size());
        for (std::size_t end = 0; end < sorted.size(); ++end)
            sorted[end] = {anchors[end].position.x, anchors[end].position.y, end};
        std::ranges::sort(sorted);
        for (std::size_t i = 0; i < sorted.size(); ++i)
            byPlace[i] = std::get<2>(sorted[i]);
    }
    std::vector<std::size_t> firstHere(byPlace.size());
    for (std::size_t i = 0; i < byPlace.size(); ++i) {
        const bool same = i > 0 && placeKey(byPlace[i]) == placeKey(byPlace[i - 1]);
        firstHere[byPlace[i]] = same ? firstHere[byPlace[i - 1]] : i;
        if (same)
            places.unite(byPlace[firstHere[byPlace[i]]], byPlace[i]);
    }
    const auto endsHere = [&](std::size_t end) {
        const std::size_t first = firstHere[end];
        std::size_t last = first + 1;
        while (last < byPlace.size() && firstHere[byPlace[last]] == first)
            ++last;
        return std::span(byPlace).subspan(first, last - first);
    };
    // The length along each stroke to each of its vertices, the strokes one after the other.
    std::vector<double> alongAll;
    std::vector<std::size_t> firstAlong;
    firstAlong.reserve(strokes.size() + 1);
    for (const Stroke& stroke : strokes) {
        firstAlong.push_back(alongAll.size());
        alongAll.push_back(0.0);
        for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i)
            alongAll.push_back(alongAll.back() + stroke.points[i].distance(stroke.points[i + 1]));
    }
    firstAlong.push_back(alongAll.size());
    const auto lengthTo = [&](std::size_t k, std::size_t vertex) { return alongAll[firstAlong[k] + vertex]; };

    // What an end reaches along its own strokes within a few tolerances: the stretches of stroke beside it there are
    // already joined to it, and joining it to them again would fold a run of short steps onto itself.
    struct Stretch {
        std::size_t stroke;
        double from;
        double to;
    };
    std::vector<std::pair<std::size_t, double>> todo;
    const auto nearAlong = [&](std::size_t end, std::vector<Stretch>& reached) {
        reached.clear();
        todo.assign(1, {end, kNearAlongInTolerances * tolerance});
        for (std::size_t next = 0; next < todo.size() && next < kMostJointsAlong; ++next) {
            const auto [at, budget] = todo[next];
            const std::size_t k = at / 2;
            const double length = alongAll[firstAlong[k + 1] - 1];
            if (at % 2 == 0)
                reached.push_back({k, 0.0, std::min(budget, length)});
            else
                reached.push_back({k, std::max(0.0, length - budget), length});
            const std::size_t far = at ^ 1U;
            for (const std::size_t from : {at, far}) {
                const double left = from == at ? budget : budget - length;
                if (left <= 0.0)
                    continue;
                for (const std::size_t other : endsHere(from)) {
                    if (other != from &&
                        std::ranges::none_of(todo, [&](const auto& seen) { return seen.first == other; }))
                        todo.emplace_back(other, left);
                }
            }
        }
    };

    // An end that meets the end of another stroke, or a point plotted on one that passes, is a joint, which touches a
    // line passing by without meeting it, unless it lies on one of the line's vertices, or its stroke runs along that
    // line, as a seam drawn on past a corner does. An end that stops alone, as a notch tick or a line drawn to the cut
    // line does, stands on the stroke beside it. A stroke drawn there and back meets its twin at both ends, which is no
    // joint.
    EdgeGrid grid(strokes, kCellInTolerances * tolerance);
    // The edges near an end, found once for both looks at them.
    std::vector<std::pair<std::size_t, std::size_t>> nearby;
    std::vector<std::size_t> partners;
    std::vector<Stretch> reached;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const Stroke& stroke = strokes[k];
        // Where the plotter started a closed stroke says nothing: its ends are a vertex like any other.
        if (stroke.points.size() > 3 && stroke.points.front().equals(stroke.points.back()))
            continue;
        for (const int side : {0, 1}) {
            const std::size_t end = 2 * k + side;
            const Point2D at = anchors[end].position;
            const Point2D farEnd = anchors[end ^ 1U].position;
            nearby.clear();
            grid.near(at, [&](std::size_t other, std::size_t index) { nearby.emplace_back(other, index); });
            partners.clear();
            bool onPlottedPoint = false;
            for (const auto& [other, index] : nearby) {
                for (const std::size_t vertex : {index, index + 1}) {
                    const bool isEnd = vertex == 0 || static_cast<int>(vertex) == strokes[other].last();
                    const std::size_t id = 2 * other + (vertex == 0 ? 0 : 1);
                    const bool near = other != k && at.distance(strokes[other].points[vertex]) <= tolerance;
                    onPlottedPoint = onPlottedPoint || (near && !isEnd);
                    if (isEnd && near && anchors[id ^ 1U].position.distance(farEnd) > tolerance &&
                        std::ranges::find(partners, id) == partners.end())
                        partners.push_back(id);
                }
            }
            // A plotted point that a stroke passes through is a joint as much as two ends that meet: the outline
            // plotted in one closed stroke meets a line there as the same outline plotted in several does.
            const bool atJoint = !partners.empty() || onPlottedPoint;
            const Point2D own = stroke.points[side == 0 ? 1 : stroke.last() - 1] - at;
            bool measured = false;
            for (const auto& [other, index] : nearby) {
                const std::vector<Point>& points = strokes[other].points;
                const Point2D a = points[index];
                const Point2D b = points[index + 1];
                const double t = foot(at, a, b);
                const Point2D onEdge = a + (b - a) * t;
                const double gap = at.distance(onEdge);
                if (gap > tolerances.along && at.distance(a) > tolerance && at.distance(b) > tolerance)
                    continue;
                double u = static_cast<double>(index) + t;
                Point2D position = onEdge;
                if (onEdge.distance(a) <= tolerance) {
                    u = static_cast<double>(index);
                    position = a;
                } else if (onEdge.distance(b) <= tolerance) {
                    u = static_cast<double>(index + 1);
                    position = b;
                }
                const auto runsAlong = [&](std::size_t id) {
                    const Stroke& owner = strokes[id / 2];
                    const Point2D step = owner.points[id % 2 == 0 ? 1 : owner.last() - 1];
                    return Geometry::squaredDistanceToSegment(step, a, b) <= tolerance * tolerance;
                };
                const auto turnsAway = [&](std::size_t id) {
                    const Stroke& owner = strokes[id / 2];
                    const Point2D step = owner.points[id % 2 == 0 ? 1 : owner.last() - 1] - anchors[id].position;
                    return !runsAlong(id) &&
                           std::abs(step.cross(b - a)) >= kTurning.sine * step.module() * (b - a).module();
                };
                const EndNearEdge evidence{
                    .partWay = u != 0.0 && u != strokes[other].last(),
                    .atJoint = atJoint,
                    .onVertex = u == std::floor(u),
                    .runsAlong = runsAlong(end),
                    .partnerTurnsAway = std::ranges::any_of(partners, turnsAway),
                    .alongside = std::abs(own.cross(b - a)) < kAlongside.sine * own.module() * (b - a).module(),
                };
                if (!settle(evidence).meets)
                    continue;
                if (!std::exchange(measured, true))
                    nearAlong(end, reached);
                const double s = u == static_cast<double>(index)       ? lengthTo(other, index)
                                 : u == static_cast<double>(index + 1) ? lengthTo(other, index + 1)
                                                                       : lengthTo(other, index) + t * a.distance(b);
                if (std::ranges::any_of(reached, [&](const Stretch& stretch) {
                        return stretch.stroke == other && s >= stretch.from - 1e-12 && s <= stretch.to + 1e-12;
                    }))
                    continue;
                places.unite(end, anchorAt(other, u, position));
            }
        }
    }

    // A stroke plotted twice, either way, is taken once: the two run between the same places and keep within the
    // tolerance of each other all along. Unless it is the edge that two closed shapes share.
    std::vector<bool> removed(strokes.size(), false);
    std::vector<std::pair<std::size_t, std::size_t>> twins;
    {
        // The strokes by the places they run between; those between the same two follow each other, in order.
        std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> between;
        between.reserve(strokes.size());
        for (std::size_t k = 0; k < strokes.size(); ++k) {
            const std::size_t a = places.root(2 * k);
            const std::size_t b = places.root(2 * k + 1);
            between.emplace_back(std::min(a, b), std::max(a, b), k);
        }
        std::ranges::sort(between);
        const auto keepsTo = [along = tolerances.along](const std::vector<Point>& line,
                                                        const std::vector<Point>& other) {
            return std::ranges::all_of(line, [&](const Point& point) {
                for (std::size_t i = 0; i + 1 < other.size(); ++i) {
                    if (Geometry::squaredDistanceToSegment(point, other[i], other[i + 1]) <= along * along)
                        return true;
                }
                return false;
            });
        };
        for (std::size_t first = 0; first < between.size();) {
            std::size_t last = first + 1;
            while (last < between.size() && std::get<0>(between[last]) == std::get<0>(between[first]) &&
                   std::get<1>(between[last]) == std::get<1>(between[first]))
                ++last;
            for (std::size_t i = first; i < last; ++i) {
                const std::size_t later = std::get<2>(between[i]);
                for (std::size_t j = first; j < i && !removed[later]; ++j) {
                    const std::size_t earlier = std::get<2>(between[j]);
                    const auto& one = strokes[earlier].points;
                    const auto& other = strokes[later].points;
                    if (!removed[earlier] && keepsTo(one, other) && keepsTo(other, one)) {
                        removed[later] = true;
                        twins.emplace_back(earlier, later);
                    }
                }
            }
            first = last;
        }
    }
    const std::unordered_map<std::size_t, std::size_t> sharedEdgeJoints = jointsOfSharedEdges(strokes, places, twins);
    for (const auto& [earlier, later] : twins) {
        if (sharedEdgeJoints.contains(2 * later))
            removed[later] = false;
    }

    // Each place lies where the strokes that pass through it run; where only ends meet, amid them.
    struct Place {
        Point2D through{0, 0};
        Point2D ends{0, 0};
        Point2D plotted{0, 0}; ///< The vertices among the points passed through.
        int passing = 0;
        int ending = 0;
        int vertices = 0;
        int frame = -1;
    };
    // Indexed by the root of a place; one that no stroke kept has no frame.
    std::vector<Place> placeOf(anchors.size());
    for (std::size_t id = 0; id < anchors.size(); ++id) {
        const Anchor& anchor = anchors[id];
        if (removed[anchor.stroke])
            continue;
        Place& place = placeOf[places.root(id)];
        const bool isEnd = id < 2 * strokes.size();
        (isEnd ? place.ends : place.through) += anchor.position;
        ++(isEnd ? place.ending : place.passing);
        if (!isEnd && anchor.u == std::floor(anchor.u)) {
            place.plotted += anchor.position;
            ++place.vertices;
        }
        const int frame = strokes[anchor.stroke].frame;
        if (place.frame >= 0 && place.frame != frame)
            framesContinue = true;
        place.frame = frame;
    }
    // Where ends alone meet, the place is the end nearest to the middle of them all: a point that was plotted.
    std::vector<std::optional<Point2D>> nearestEnd(anchors.size());
    for (std::size_t id = 0; id < 2 * strokes.size(); ++id) {
        if (removed[id / 2])
            continue;
        const std::size_t root = places.root(id);
        const Place& place = placeOf[root];
        const Point2D middle = place.ends / place.ending;
        const Point2D end = anchors[id].position;
        std::optional<Point2D>& found = nearestEnd[root];
        const auto rank = [&](Point2D p) { return std::tuple(p.distance(middle), p.x, p.y); };
        if (!found || rank(end) < rank(*found))
            found = end;
    }
    // Where strokes pass, the place is a point that one of them plotted there, or where two or more ends meet, the one
    // of them that is; only a line that ends alone part way along an edge stands on the edge between its points.
    const auto positionOf = [&](std::size_t root) {
        const Place& place = placeOf[root];
        return place.vertices > 0                      ? place.plotted / place.vertices
               : place.passing > 0 && place.ending < 2 ? place.through / place.passing
                                                       : nearestEnd[root].value();
    };

    // Each stroke with the places on it, in order along it.
    std::vector<std::vector<Point>> placed(strokes.size());
    // The places of all strokes in one block, each stroke's side by side, in the order of their anchors.
    std::vector<std::size_t> firstPlace(strokes.size() + 1, 0);
    for (const Anchor& anchor : anchors)
        ++firstPlace[anchor.stroke + 1];
    std::partial_sum(firstPlace.begin(), firstPlace.end(), firstPlace.begin());
    std::vector<std::pair<double, std::size_t>> along(anchors.size());
    {
        std::vector<std::size_t> filled(firstPlace.begin(), firstPlace.end() - 1);
        for (std::size_t id = 0; id < anchors.size(); ++id)
            along[filled[anchors[id].stroke]++] = {anchors[id].u, places.root(id)};
    }
    std::vector<Point> buffer;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const auto marks = std::span(along).subspan(firstPlace[k], firstPlace[k + 1] - firstPlace[k]);
        std::ranges::sort(marks);
        const std::vector<Point>& points = strokes[k].points;
        // Built in a buffer kept from one stroke to the next, and then given a block of its own size.
        std::vector<Point>& result = buffer;
        result.clear();
        std::size_t next = 0;
        for (int i = 0; i <= strokes[k].last(); ++i) {
            Point vertex = points[i];
            for (; next < marks.size() && marks[next].first <= i; ++next) {
                if (marks[next].first == i)
                    vertex.moveTo(positionOf(marks[next].second));
            }
            if (result.empty() || !vertex.equals(result.back()) || i == strokes[k].last())
                result.push_back(vertex);
            while (next < marks.size() && marks[next].first < i + 1) {
                // Part way along the edge: a vertex of its own, unless the one before already stands for the place.
                if (next == 0 || marks[next - 1].second != marks[next].second || marks[next - 1].first < i) {
                    Point added = points[i];
                    added.moveTo(positionOf(marks[next].second));
                    if (!added.equals(result.back()))
                        result.push_back(added);
                }
                ++next;
            }
        }
        // Places that join vertices a step apart leave a step of no length.
        std::size_t steps = 0;
        for (std::size_t i = 0, last = 0; i < result.size(); ++i) {
            if (i == 0 || !result[i].equals(result[last])) {
                ++steps;
                last = i;
            }
        }
        if (steps >= 2 && steps < result.size()) {
            const auto kept = std::unique(result.begin(), result.end(),
                                          [](const Point& last, const Point& point) { return point.equals(last); });
            result.erase(kept, result.end());
        }
        placed[k].assign(result.begin(), result.end());
    }

    // Strokes that meet end to end with nothing else at the place are one pen run.
    const auto endRoot = [&](std::size_t k, int side) { return places.root(2 * k + side); };
    const auto joinsOn = [&](std::size_t root) {
        const Place& place = placeOf[root];
        return place.ending == 2 && place.passing == 0;
    };
    std::unordered_map<std::size_t, std::vector<std::pair<std::size_t, int>>> endsAt;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        for (const int side : {0, 1}) {
            if (!removed[k] && joinsOn(endRoot(k, side)))
                endsAt[endRoot(k, side)].emplace_back(k, side);
        }
    }
    const auto partner = [&](std::size_t k, int side) -> std::optional<std::pair<std::size_t, int>> {
        if (const auto joint = sharedEdgeJoints.find(2 * k + side); joint != sharedEdgeJoints.end())
            return std::pair(joint->second / 2, static_cast<int>(joint->second % 2));
        const std::size_t root = endRoot(k, side);
        if (!joinsOn(root))
            return std::nullopt;
        const auto& there = endsAt.at(root);
        const auto other = there[0] == std::pair(k, side) ? there[1] : there[0];
        if (other.first == k)
            return std::nullopt; // A closed stroke.
        return other;
    };

    std::vector<bool> used = removed;
    std::vector<Run> runs;
    const auto walk = [&](std::size_t first, int enteredAt) {
        Run run;
        run.rank = strokes[first].rank;
        std::size_t k = first;
        int entry = enteredAt;
        while (!used[k]) {
            used[k] = true;
            run.rank = std::min(run.rank, strokes[k].rank);
            std::vector<Point> points = std::move(placed[k]);
            if (entry == 1)
                std::ranges::reverse(points);
            if (run.points.empty())
                run.points = std::move(points);
            else
                run.points.insert(run.points.end(), points.begin() + 1, points.end());
            const auto next = partner(k, 1 - entry);
            if (!next)
                break;
            k = next->first;
            entry = next->second;
        }
        return run;
    };
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        if (used[k])
            continue;
        for (const int side : {0, 1}) {
            if (!used[k] && !partner(k, side))
                runs.push_back(walk(k, side));
        }
    }
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        if (!used[k])
            runs.push_back(walk(k, 0));
    }

    // Where the plotter started a closed run says nothing: it starts at its outermost vertex where no other stroke
    // meets it, and runs counter-clockwise.
    KeySet seen(runs.size());
    Key key;
    Key reverse;
    std::vector<Run> kept;
    std::vector<std::pair<std::int64_t, std::int64_t>> meetings;
    std::vector<std::pair<std::int64_t, std::int64_t>> vertices;
    for (std::size_t root = 0; root < placeOf.size(); ++root) {
        const Place& place = placeOf[root];
        if (place.frame >= 0 && (place.passing + place.ending > 2 || (place.passing > 0 && place.ending > 0))) {
            const Point2D at = positionOf(root);
            meetings.emplace_back(std::llround(at.x * 1e6), std::llround(at.y * 1e6));
        }
    }
    // Nor where a vertex of another run lies, which the graph would make a node of its start.
    std::vector<std::pair<std::int64_t, std::int64_t>> own;
    for (std::size_t id = 0; id < runs.size(); ++id) {
        own.clear();
        for (const Point& point : runs[id].points)
            own.emplace_back(std::llround(point.x * 1e6), std::llround(point.y * 1e6));
        std::ranges::sort(own);
        own.erase(std::unique(own.begin(), own.end()), own.end());
        vertices.insert(vertices.end(), own.begin(), own.end());
    }
    std::ranges::sort(vertices);
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        if (vertices[i] == vertices[i - 1] && (meetings.empty() || meetings.back() != vertices[i]))
            meetings.push_back(vertices[i]);
    }
    std::ranges::sort(meetings);
    for (Run& run : runs) {
        std::vector<Point>& points = run.points;
        run.closed = points.size() > 3 && points.front().equals(points.back());
        if (run.closed) {
            points.pop_back();
            Point2D centre{0, 0};
            for (const Point& point : points)
                centre += point;
            centre = centre / static_cast<double>(points.size());
            const auto rankOf = [&](const Point& point) {
                const bool meets = std::ranges::binary_search(
                    meetings,
                    std::pair<std::int64_t, std::int64_t>(std::llround(point.x * 1e6), std::llround(point.y * 1e6)));
                return std::tuple(meets, -std::round(point.distance(centre) * 1e6), point.x, point.y);
            };
            std::rotate(points.begin(), std::ranges::min_element(points, {}, rankOf), points.end());
            points.push_back(points.front());
            if (doubleSignedArea(points) < 0.0)
                std::ranges::reverse(points);
        } else if (std::pair(points.back().x, points.back().y) < std::pair(points.front().x, points.front().y)) {
            // Nor which way the plotter drew an open one: it starts at its lower end.
            std::ranges::reverse(points);
        }
        canonicalKey(points, run.closed, key, reverse);
        if (seen.insert(key))
            kept.push_back(std::move(run));
    }
    using Bounds = std::tuple<double, double, double, double, std::size_t>;
    std::vector<std::pair<Bounds, std::size_t>> order;
    order.reserve(kept.size());
    for (const Run& run : kept) {
        FileRectangle bounds;
        for (const Point& point : run.points)
            bounds.Englobe(point);
        order.emplace_back(Bounds(bounds.xMin, bounds.yMin, bounds.xMax, bounds.yMax, run.points.size()), order.size());
    }
    std::ranges::sort(order, [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Run> sorted;
    sorted.reserve(kept.size());
    for (const auto& [bounds, index] : order)
        sorted.push_back(std::move(kept[index]));
    return sorted;
}

/// Draws each cluster of a stroke's points within `kOnePoint` of the first of them as one point: an end where the
/// cluster holds one, else a point where another stroke ends, else the point plotted most often there, else the one
/// nearest the line between the points either side, else the lowest, so that the choice is the same whichever way the
/// stroke runs. Answers whether the stroke stays within one cluster, which leaves it as it is.
bool drawnOnce(std::vector<Point>& points, const std::function<bool(const Point&)>& isEnd)
{
    if (std::ranges::adjacent_find(points, [](const Point& a, const Point& b) { return a.distance(b) <= kOnePoint; }) ==
        points.end())
        return false;
    std::vector<std::pair<std::size_t, std::size_t>> clusters;
    for (std::size_t first = 0; first < points.size();) {
        std::size_t last = first + 1;
        while (last < points.size() && points[last].distance(points[first]) <= kOnePoint)
            ++last;
        clusters.emplace_back(first, last);
        first = last;
    }
    if (clusters.size() < 2)
        return true;
    const std::span<const Point> all(points);
    std::vector<Point> drawn;
    drawn.reserve(clusters.size());
    for (const auto& [first, last] : clusters) {
        const auto cluster = all.subspan(first, last - first);
        if (first == 0 || last == points.size()) {
            drawn.push_back(first == 0 ? points.front() : points.back());
            continue;
        }
        const Point2D before = points[first - 1];
        const Point2D after = points[last];
        const auto says = [&](const Point& point) {
            const auto times = std::ranges::count_if(cluster, [&](const Point& other) { return other.equals(point); });
            return std::tuple(!isEnd(point), -times, Geometry::squaredDistanceToSegment(point, before, after), point.x,
                              point.y);
        };
        drawn.push_back(*std::ranges::min_element(cluster, {}, says));
    }
    points = std::move(drawn);
    return false;
}

/// The strokes of one piece with the points that a plotter drew a unit or two apart as one. A stroke that goes no
/// further than that from where it starts, between the ends of others, is a step of no length and no stroke at all: the
/// ends round it meet at whichever of its two places more of them share, else the lower. One that stands alone is kept.
void drawOnce(std::vector<Stroke>& strokes)
{
    // Each end as its place, its stroke and its side.
    std::vector<std::tuple<double, double, std::size_t>> ends;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        for (const Point& end : {strokes[k].points.front(), strokes[k].points.back()})
            ends.emplace_back(end.x, end.y, ends.size());
    }
    std::ranges::sort(ends);
    // The ends of strokes other than `own` within `within` of the point.
    const auto endsNear = [&](const Point& point, std::size_t own, double within) {
        std::vector<std::size_t> near;
        const auto from = std::ranges::lower_bound(
            ends, std::tuple(point.x - within, std::numeric_limits<double>::lowest(), std::size_t{0}));
        for (auto at = from; at != ends.end() && std::get<0>(*at) <= point.x + within; ++at) {
            if (std::get<2>(*at) / 2 != own && point.distance(Point2D(std::get<0>(*at), std::get<1>(*at))) <= within)
                near.push_back(std::get<2>(*at));
        }
        return near;
    };
    const auto endOf = [&](std::size_t end) -> Point& {
        std::vector<Point>& points = strokes[end / 2].points;
        return end % 2 == 0 ? points.front() : points.back();
    };
    std::vector<bool> nothing(strokes.size(), false);
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        std::vector<Point>& points = strokes[k].points;
        if (!drawnOnce(points, [&](const Point& point) { return !endsNear(point, k, 0.0).empty(); }))
            continue;
        const std::vector<std::size_t> atStart = endsNear(points.front(), k, kOnePoint);
        const std::vector<std::size_t> atEnd = endsNear(points.back(), k, kOnePoint);
        if (atStart.empty() || atEnd.empty())
            continue;
        nothing[k] = true;
        const auto shared = [&](const Point& place) {
            return std::ranges::count_if(atStart, [&](std::size_t end) { return endOf(end).equals(place); }) +
                   std::ranges::count_if(atEnd, [&](std::size_t end) { return endOf(end).equals(place); });
        };
        const auto rank = [&](const Point& place) { return std::tuple(-shared(place), place.x, place.y); };
        const Point place = std::min(points.front(), points.back(),
                                     [&](const Point& one, const Point& other) { return rank(one) < rank(other); });
        for (const auto& near : {atStart, atEnd}) {
            for (const std::size_t end : near)
                endOf(end).moveTo(place);
        }
    }
    std::vector<Stroke> kept;
    kept.reserve(strokes.size());
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        if (!nothing[k])
            kept.push_back(std::move(strokes[k]));
    }
    strokes = std::move(kept);
}

/// A spike, where the pen goes out along a straight line within a stroke and comes straight back to where it left, is
/// a notch tick that stands on the stroke, never part of it: the stroke passes its foot once, and the tick is a stroke
/// of its own, as though the plotter had drawn it after. One that goes no further than `near` is a point drawn twice.
/// Where a closed stroke starts says nothing, so its spikes are looked for all round it. A spike whose tip another
/// stroke meets is a slit cut into the outline, with what is drawn at its end.
void takeOutSpikes(std::vector<Stroke>& strokes, double near)
{
    // The points of every stroke, by the cell of a grid `near` wide that they lie in.
    const auto cellOf = [near](Point2D p) {
        constexpr double kOutermost = 2147483646.0;
        const auto cell = [&](double v) {
            return static_cast<std::uint32_t>(
                static_cast<std::int32_t>(std::clamp(std::floor(v / near), -kOutermost, kOutermost)));
        };
        return std::pair(cell(p.x), cell(p.y));
    };
    const auto keyOf = [](std::uint32_t x, std::uint32_t y) { return (std::uint64_t{x} << 32) | y; };
    std::vector<std::pair<std::uint64_t, std::size_t>> cells;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        for (const Point& point : strokes[k].points) {
            const auto [x, y] = cellOf(point);
            cells.emplace_back(keyOf(x, y), k);
        }
    }
    std::ranges::sort(cells);
    const auto metByAnother = [&](Point2D tip, std::size_t own) {
        const auto [x, y] = cellOf(tip);
        for (const std::uint32_t dx : {-1U, 0U, 1U}) {
            for (const std::uint32_t dy : {-1U, 0U, 1U}) {
                const std::uint64_t key = keyOf(x + dx, y + dy);
                for (auto at = std::ranges::lower_bound(cells, std::pair(key, std::size_t{0}));
                     at != cells.end() && at->first == key; ++at) {
                    if (at->second != own)
                        return true;
                }
            }
        }
        return false;
    };

    std::vector<Stroke> ticks;
    for (std::size_t own = 0; own < strokes.size(); ++own) {
        Stroke& stroke = strokes[own];
        std::vector<Point>& points = stroke.points;
        const bool closed = points.size() > 3 && points.front().equals(points.back());
        if (closed)
            points.pop_back();
        const auto at = [&](std::ptrdiff_t index) -> const Point& {
            const auto count = static_cast<std::ptrdiff_t>(points.size());
            return points[static_cast<std::size_t>(closed ? ((index % count) + count) % count : index)];
        };
        for (std::ptrdiff_t tip = closed ? 0 : 1; tip < static_cast<std::ptrdiff_t>(points.size()); ++tip) {
            const auto count = static_cast<std::ptrdiff_t>(points.size());
            // How far back along itself the pen came.
            std::ptrdiff_t depth = 0;
            const auto inside = [&](std::ptrdiff_t index) { return closed || (index >= 0 && index < count); };
            while (2 * depth + 3 < count && inside(tip - depth - 1) && inside(tip + depth + 1) &&
                   at(tip - depth - 1).distance(at(tip + depth + 1)) <= near)
                ++depth;
            // Only where the stroke goes on from its foot both ways: a stroke out and back alone is a slit.
            if (depth == 0 || !inside(tip - depth - 1) || !inside(tip + depth + 1))
                continue;
            const Point foot = at(tip - depth);
            const Point end = at(tip);
            bool straight = true;
            for (std::ptrdiff_t k = -depth; k <= depth; ++k)
                straight = straight && Geometry::squaredDistanceToSegment(at(tip + k), foot, end) <=
                                           kStraightWithin * kStraightWithin;
            const double length = foot.distance(end);
            if (length <= near || length > kLongestTick || !straight || metByAnother(end, own))
                continue;
            Stroke& tick = ticks.emplace_back();
            tick.points = {foot, end};
            tick.frame = stroke.frame;
            tick.rank = stroke.rank;
            // Everything after the foot up to where the pen came back.
            std::vector<bool> out(points.size(), false);
            for (std::ptrdiff_t k = -depth + 1; k <= depth; ++k)
                out[static_cast<std::size_t>(closed ? (((tip + k) % count) + count) % count : tip + k)] = true;
            std::vector<Point> kept;
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (!out[i])
                    kept.push_back(points[i]);
            }
            points = std::move(kept);
            tip = -1;
        }
        if (closed)
            points.push_back(points.front());
    }
    std::ranges::move(ticks, std::back_inserter(strokes));
}

/// What the lines inside a rectangle enclose, found on a grid of cells: those that a line passes through, and those
/// that no way between the lines leads to from the rectangle's edge, as a share of it; and how many areas apart from
/// each other those make.
struct Enclosed {
    double share = 0.0;
    int areas = 0;
};

Enclosed enclosedBy(const std::vector<Run>& runs, std::size_t except, const FileRectangle& area)
{
    constexpr int kCells = 256;
    /// cm: a rectangle flat in one direction still has cells to walk.
    constexpr double kLeastSide = 1e-9;
    const double width = std::max(area.width(), kLeastSide) / kCells;
    const double height = std::max(area.height(), kLeastSide) / kCells;
    std::vector<bool> drawn(kCells * kCells, false);
    const auto cellOf = [&](Point2D p) {
        const auto cell = [](double at) { return static_cast<int>(std::clamp(at, 0.0, kCells - 1.0)); };
        return std::pair(cell((p.x - area.xMin) / width), cell((p.y - area.yMin) / height));
    };
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (k == except)
            continue;
        const std::vector<Point>& points = runs[k].points;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            // Samples closer than a cell, so that a line leaves no gap between the cells it passes.
            const Point2D a = points[i];
            const Point2D b = points[i + 1];
            const double steps = std::ceil(std::max(std::abs(b.x - a.x) / width, std::abs(b.y - a.y) / height) * 2);
            const int count = static_cast<int>(std::min(steps, 4.0 * kCells));
            for (int j = 0; j <= count; ++j) {
                const auto [x, y] = cellOf(a + (b - a) * (count == 0 ? 0.0 : static_cast<double>(j) / count));
                drawn[static_cast<std::size_t>(y * kCells + x)] = true;
            }
        }
    }
    std::vector<bool> outside(kCells * kCells, false);
    std::vector<int> todo;
    for (int i = 0; i < kCells; ++i) {
        for (const int cell : {i, (kCells - 1) * kCells + i, i * kCells, i * kCells + kCells - 1})
            todo.push_back(cell);
    }
    // Marks every cell that the cells to do reach without crossing a drawn one.
    const auto fill = [&](std::vector<bool>& reached) {
        while (!todo.empty()) {
            const int cell = todo.back();
            todo.pop_back();
            if (drawn[static_cast<std::size_t>(cell)] || reached[static_cast<std::size_t>(cell)])
                continue;
            reached[static_cast<std::size_t>(cell)] = true;
            const int x = cell % kCells;
            const int y = cell / kCells;
            if (x > 0)
                todo.push_back(cell - 1);
            if (x + 1 < kCells)
                todo.push_back(cell + 1);
            if (y > 0)
                todo.push_back(cell - kCells);
            if (y + 1 < kCells)
                todo.push_back(cell + kCells);
        }
    };
    fill(outside);
    Enclosed enclosed;
    enclosed.share = 1.0 - static_cast<double>(std::ranges::count(outside, true)) / (kCells * kCells);
    std::vector<bool> seen(outside);
    for (int first = 0; first < kCells * kCells; ++first) {
        if (seen[static_cast<std::size_t>(first)] || drawn[static_cast<std::size_t>(first)])
            continue;
        ++enclosed.areas;
        todo.assign(1, first);
        fill(seen);
    }
    return enclosed;
}

/// The run that is a frame drawn round the whole marker, when there is one: a closed rectangle round every other run,
/// square to the axes, round several areas apart that fill a good part of it, as a marker's pieces fill it. A
/// rectangular piece round a pocket or two drawn on it is no frame.
std::optional<std::size_t> borderRound(const std::vector<Run>& runs)
{
    constexpr double kFilledByPieces = 0.25;
    constexpr int kPiecesInAMarker = 3;
    if (runs.size() < 3)
        return std::nullopt;
    FileRectangle all;
    for (const Run& run : runs) {
        for (const Point& point : run.points)
            all.Englobe(point);
    }
    const double slack = kJoinTolerance;
    const auto onEdge = [&](const Point& p) {
        return std::abs(p.x - all.xMin) <= slack || std::abs(p.x - all.xMax) <= slack ||
               std::abs(p.y - all.yMin) <= slack || std::abs(p.y - all.yMax) <= slack;
    };
    const double area = all.width() * all.height();
    std::optional<std::size_t> border;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const Run& run = runs[k];
        if (!run.closed || !std::ranges::all_of(run.points, onEdge) ||
            std::abs(std::abs(doubleSignedArea(run.points)) / 2 - area) > slack * (all.width() + all.height()))
            continue;
        if (border)
            return std::nullopt;
        border = k;
    }
    if (!border)
        return std::nullopt;
    const Enclosed enclosed = enclosedBy(runs, *border, all);
    if (enclosed.share < kFilledByPieces || enclosed.areas < kPiecesInAMarker)
        return std::nullopt;
    return border;
}

} // namespace

bool crossesTooOften(const PlotFileContent& content)
{
    std::map<int, std::vector<std::vector<Point2D>>> byPiece;
    for (const auto& frame : content.frames) {
        for (const auto& path : frame->paths) {
            if (path->Nb_Points() >= 2)
                byPiece[path->Piece()].emplace_back(path->points().begin(), path->points().end());
        }
    }
    return std::ranges::any_of(byPiece, [&](const auto& piece) {
        std::size_t segments = 0;
        for (const std::vector<Point2D>& stroke : piece.second)
            segments += stroke.size() - 1;
        const DrawingTolerances tolerances{.snap = std::max(kJoinTolerance, kJoinInSteps * content.unit),
                                           .onePoint = std::max(kOnePoint, content.unit),
                                           .step = content.unit,
                                           .mostCrossings = std::max(kMostCrossings, segments / kSegmentsPerCrossing)};
        return PlanarGraph::crossesTooOften(piece.second, tolerances);
    });
}

JoinedStrokes joinStrokes(const PlotFileContent& content)
{
    // The pieces of a cut file often touch, and are cut apart.
    std::vector<int> pieceOrder;
    std::map<int, std::vector<Stroke>> byPiece;
    std::size_t rank = 0;
    int frame = 0;
    for (const auto& each : content.frames) {
        for (const auto& path : each->paths) {
            ++rank;
            if (path->Nb_Points() < 2)
                continue;
            auto [group, added] = byPiece.try_emplace(path->Piece());
            if (added)
                pieceOrder.push_back(path->Piece());
            Stroke& stroke = group->second.emplace_back();
            stroke.points.assign(path->points().begin(), path->points().end());
            stroke.frame = frame;
            stroke.rank = rank;
        }
        ++frame;
    }

    // Before anything measures a step, the points that a plotter drew a unit or two apart are one.
    for (auto& [piece, strokes] : byPiece)
        drawOnce(strokes);
    for (auto& [piece, strokes] : byPiece)
        takeOutSpikes(strokes, std::max(kJoinTolerance, kJoinInSteps * content.unit));

    const JoinTolerances tolerances{.ends = std::max(kJoinTolerance, kJoinInSteps * content.unit),
                                    .along = std::max(kJoinTolerance, kMeetInSteps * content.unit)};
    JoinedStrokes joined;
    for (const int piece : pieceOrder) {
        std::vector<Run> runs = joinGroup(std::move(byPiece.at(piece)), tolerances, joined.framesContinue);
        if (piece == kNoPiece) {
            if (const auto border = borderRound(runs)) {
                joined.border = runs[*border].points;
                runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(*border));
            }
        }
        for (Run& run : runs) {
            t_Tableau<Point> points;
            points.swap(run.points);
            if (piece == kNoPiece)
                joined.strokes.push_back(std::make_unique<PlotPath>(std::move(points)));
            else
                joined.strokes.push_back(std::make_unique<CutPath>(std::move(points), static_cast<short>(piece)));
        }
    }
    return joined;
}

} // namespace OrvelSystem::Import
