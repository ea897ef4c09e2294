#include "PlotAnalyse/PlanarGraph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>
#include <unordered_map>

namespace OrvelSystem::Import {

namespace {

/// The cells of the grid through which crossings are looked for are at least this many tolerances wide.
constexpr double kCellInTolerances = 4;

/// A segment of a stroke: the stroke, and its first vertex.
struct Segment {
    std::uint32_t stroke;
    std::uint32_t index;
};

/// A place where a stroke is cut: part way along its segment `index` at `t`, or on one of its vertices.
struct Cut {
    std::uint32_t index;
    double t;
    Point2D at;
};

struct PositionHash {
    std::size_t operator()(Point2D p) const
    {
        // Minus and plus zero are one place.
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v == 0.0 ? 0.0 : v); };
        return std::hash<std::uint64_t>()(bits(p.x) * 0x9E3779B97F4A7C15ULL ^ bits(p.y));
    }
};
struct SamePosition {
    bool operator()(Point2D a, Point2D b) const { return a.x == b.x && a.y == b.y; }
};

/// The cells of a grid that segments pass through, each segment with every cell that it touches.
class SegmentGrid
{
public:
    explicit SegmentGrid(double cell) : m_cell(cell) {}

    void add(std::uint32_t segment, Point2D a, Point2D b)
    {
        const std::int64_t firstColumn = cellOf(std::min(a.x, b.x));
        const std::int64_t lastColumn = cellOf(std::max(a.x, b.x));
        for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
            // The stretch of the segment within the column, and the rows that it spans there.
            double low = std::min(a.y, b.y);
            double high = std::max(a.y, b.y);
            if (a.x != b.x && firstColumn != lastColumn) {
                const double x0 =
                    std::clamp(static_cast<double>(column) * m_cell, std::min(a.x, b.x), std::max(a.x, b.x));
                const double x1 =
                    std::clamp(static_cast<double>(column + 1) * m_cell, std::min(a.x, b.x), std::max(a.x, b.x));
                const double y0 = a.y + (b.y - a.y) * (x0 - a.x) / (b.x - a.x);
                const double y1 = a.y + (b.y - a.y) * (x1 - a.x) / (b.x - a.x);
                low = std::min(y0, y1);
                high = std::max(y0, y1);
            }
            for (std::int64_t row = cellOf(low); row <= cellOf(high); ++row)
                m_entries.emplace_back(keyOf(column, row), segment);
        }
    }

    /// Each pair of segments that share a cell, once, the smaller first.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs()
    {
        std::ranges::sort(m_entries);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
        for (std::size_t first = 0; first < m_entries.size();) {
            std::size_t last = first;
            while (last < m_entries.size() && m_entries[last].first == m_entries[first].first)
                ++last;
            for (std::size_t i = first; i < last; ++i) {
                for (std::size_t j = i + 1; j < last; ++j)
                    found.emplace_back(m_entries[i].second, m_entries[j].second);
            }
            first = last;
        }
        std::ranges::sort(found);
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    std::int64_t cellOf(double coordinate) const
    {
        // A key holds 32 bits of each coordinate; a place beyond them shares the outermost cells.
        constexpr double kOutermost = 2147483647.0;
        return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / m_cell), -kOutermost, kOutermost));
    }
    static std::uint64_t keyOf(std::int64_t x, std::int64_t y)
    {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
    }

    double m_cell;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_entries;
};

double parameterOf(Point2D p, Point2D a, Point2D b)
{
    const Point2D edge = b - a;
    return std::clamp((p - a).dot(edge) / edge.dot(edge), 0.0, 1.0);
}

bool isClosed(const std::vector<Point2D>& stroke)
{
    return stroke.size() > 2 && SamePosition()(stroke.front(), stroke.back());
}

/// Where only the snap distance is given, points this share of it apart are one point: nearer than any step that a
/// stroke between them could take.
constexpr double kOnePointShareOfSnap = 0.25;

} // namespace

PlanarGraph::PlanarGraph(const std::vector<std::vector<Point2D>>& strokes, double tolerance)
    : PlanarGraph(strokes, DrawingTolerances{.snap = tolerance, .onePoint = tolerance * kOnePointShareOfSnap})
{}

PlanarGraph::PlanarGraph(const std::vector<std::vector<Point2D>>& strokes, const DrawingTolerances& tolerances,
                         const std::vector<int>& groups)
{
    draw(strokes, tolerances, groups);
    orderSides();
    findFaces();
}

PlanarGraph::PlanarGraph(std::vector<Point2D> nodes, std::vector<Edge> edges, std::vector<double> tie)
    : m_nodes(std::move(nodes)), m_edges(std::move(edges)), m_tie(std::move(tie))
{
    orderSides();
    findFaces();
}

namespace {

/// Each stroke with a point added wherever another stroke, or another stretch of itself, crosses or touches it between
/// two of its points, and where two different strokes meet so; `forced` gets the places that are nodes whatever meets
/// them. With `crossingsOnly`, only where two different strokes cross each other away from their ends and from a point
/// that both pass through.
PlanarGraph::CutStrokes cutStrokes(const std::vector<std::vector<Point2D>>& strokes, double tolerance,
                                   std::unordered_map<Point2D, int, PositionHash, SamePosition>& forced,
                                   bool crossingsOnly)
{
    std::vector<Segment> segments;
    std::vector<double> lengths;
    for (std::uint32_t k = 0; k < strokes.size(); ++k) {
        for (std::uint32_t i = 0; i + 1 < strokes[k].size(); ++i) {
            const double length = strokes[k][i].distance(strokes[k][i + 1]);
            if (length > 0.0) {
                segments.push_back({k, i});
                lengths.push_back(length);
            }
        }
    }
    // Cells about as wide as a typical segment keep both the cells of a segment and the segments of a cell few.
    double cell = kCellInTolerances * tolerance;
    if (!lengths.empty()) {
        const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
        std::ranges::nth_element(lengths, middle);
        if (std::isfinite(*middle))
            cell = std::max(cell, *middle);
    }
    SegmentGrid grid(cell);
    for (std::uint32_t s = 0; s < segments.size(); ++s) {
        const std::vector<Point2D>& stroke = strokes[segments[s].stroke];
        grid.add(s, stroke[segments[s].index], stroke[segments[s].index + 1]);
    }

    // Where each stroke is cut, and the places that are nodes whatever meets them there.
    std::vector<std::vector<Cut>> cuts(strokes.size());
    std::vector<PlanarGraph::Meeting> meetings;
    const auto cut = [&](const Segment& segment, Point2D at) {
        const std::vector<Point2D>& stroke = strokes[segment.stroke];
        const Point2D a = stroke[segment.index];
        const Point2D b = stroke[segment.index + 1];
        cuts[segment.stroke].push_back({segment.index, parameterOf(at, a, b), at});
    };
    for (const auto& [first, second] : grid.pairs()) {
        const Segment& s1 = segments[first];
        const Segment& s2 = segments[second];
        const std::vector<Point2D>& stroke1 = strokes[s1.stroke];
        const std::vector<Point2D>& stroke2 = strokes[s2.stroke];
        const Point2D a = stroke1[s1.index];
        const Point2D b = stroke1[s1.index + 1];
        const Point2D c = stroke2[s2.index];
        const Point2D d = stroke2[s2.index + 1];
        const Point2D ab = b - a;
        const Point2D cd = d - c;
        const bool sameStroke = s1.stroke == s2.stroke;
        const bool neighbours = sameStroke && (s1.index + 1 == s2.index || s2.index + 1 == s1.index ||
                                               (isClosed(stroke1) && std::min(s1.index, s2.index) == 0 &&
                                                std::max(s1.index, s2.index) + 2 == stroke1.size()));
        const double denominator = ab.cross(cd);
        const auto offLine = [](Point2D p, Point2D from, Point2D along) {
            return std::abs(along.cross(p - from)) / along.module();
        };
        const bool alongOneLine = offLine(c, a, ab) <= tolerance && offLine(d, a, ab) <= tolerance &&
                                  offLine(a, c, cd) <= tolerance && offLine(b, c, cd) <= tolerance;
        if (crossingsOnly && (sameStroke || alongOneLine))
            continue;
        if (alongOneLine) {
            // Along one line: where they overlap, each is cut at the other's ends, which are then one place.
            const double from = std::min(parameterOf(c, a, b), parameterOf(d, a, b));
            const double to = std::max(parameterOf(c, a, b), parameterOf(d, a, b));
            if ((to - from) * ab.module() <= tolerance)
                continue;
            // A stroke that folds back on itself, as a slit does, turns at a node even where nothing else meets it.
            const auto cutBoth = [&](Point2D end, Point2D from, Point2D along) {
                if (const double t = (end - from).dot(along) / along.dot(along); t > -1e-12 && t < 1 + 1e-12) {
                    cut(s1, end);
                    cut(s2, end);
                    forced[end] = 1;
                    if (!sameStroke)
                        meetings.push_back({s1.stroke, s2.stroke, end});
                }
            };
            cutBoth(c, a, ab);
            cutBoth(d, a, ab);
            cutBoth(a, c, cd);
            cutBoth(b, c, cd);
            continue;
        }
        if (neighbours || denominator == 0.0)
            continue;
        const double t = (c - a).cross(cd) / denominator;
        const double u = (c - a).cross(ab) / denominator;
        constexpr double kSlack = 1e-12;
        if (t < -kSlack || t > 1 + kSlack || u < -kSlack || u > 1 + kSlack)
            continue;
        // A crossing beside a plotted point is taken to lie on it.
        Point2D at = a + ab * std::clamp(t, 0.0, 1.0);
        double nearest = tolerance;
        Point2D snapped = at;
        for (const Point2D end : {a, b, c, d}) {
            if (const double distance = at.distance(end); distance <= nearest) {
                nearest = distance;
                snapped = end;
            }
        }
        at = snapped;
        // Strokes that pass through one place, or where one of them ends, meet there as the joining left them.
        const auto near = [&](Point2D p) { return at.distance(p) <= tolerance; };
        const bool onPointOfBoth = (near(a) || near(b)) && (near(c) || near(d));
        const bool atAnEnd =
            near(stroke1.front()) || near(stroke1.back()) || near(stroke2.front()) || near(stroke2.back());
        if (crossingsOnly && (onPointOfBoth || atAnEnd))
            continue;
        cut(s1, at);
        cut(s2, at);
        if (!sameStroke)
            meetings.push_back({s1.stroke, s2.stroke, at});
    }

    // Each stroke with its cuts.
    PlanarGraph::CutStrokes result{std::vector<std::vector<Point2D>>(strokes.size()), std::move(meetings)};
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const std::vector<Point2D>& stroke = strokes[k];
        std::vector<Cut>& along = cuts[k];
        std::ranges::sort(along,
                          [](const Cut& x, const Cut& y) { return std::tie(x.index, x.t) < std::tie(y.index, y.t); });
        std::vector<Point2D>& points = result.strokes[k];
        std::size_t next = 0;
        for (std::uint32_t i = 0; i < stroke.size(); ++i) {
            points.push_back(stroke[i]);
            for (; next < along.size() && along[next].index == i; ++next) {
                const Point2D at = along[next].at;
                if (!SamePosition()(points.back(), at) &&
                    (i + 1 >= stroke.size() || !SamePosition()(stroke[i + 1], at)))
                    points.push_back(at);
            }
        }
    }
    return result;
}

} // namespace

PlanarGraph::CutStrokes PlanarGraph::cutWhereTheyCross(const std::vector<std::vector<Point2D>>& strokes,
                                                       double tolerance)
{
    std::unordered_map<Point2D, int, PositionHash, SamePosition> forced;
    return cutStrokes(strokes, tolerance, forced, true);
}

void PlanarGraph::orderSides()
{
    // Where a side leaves its node, and then where it goes, so that two that leave alike are told apart further on.
    const auto heading = [this](Side side) {
        const std::vector<Point2D> points = pointsOf(side);
        double first = 0.0;
        double then = 0.0;
        int found = 0;
        for (const Point2D p : points) {
            if (SamePosition()(p, points.front()))
                continue;
            const double angle = std::atan2(p.y - points.front().y, p.x - points.front().x);
            (found == 0 ? first : then) = angle;
            if (++found == 2)
                break;
        }
        if (!m_tie.empty())
            return std::tuple(first, m_tie[side], 0.0, 0.0);
        return std::tuple(first, then, points.back().x, points.back().y);
    };
    std::vector<std::vector<Side>> leaving(m_nodes.size());
    for (Side side = 0; side < 2 * m_edges.size(); ++side)
        leaving[nodeOf(side)].push_back(side);
    m_firstAround.assign(m_nodes.size() + 1, 0);
    m_rankAround.assign(2 * m_edges.size(), 0);
    m_around.clear();
    m_around.reserve(2 * m_edges.size());
    for (std::size_t node = 0; node < m_nodes.size(); ++node) {
        std::vector<std::pair<std::tuple<double, double, double, double>, Side>> ways;
        for (const Side side : leaving[node])
            ways.emplace_back(heading(side), side);
        std::ranges::sort(ways);
        m_firstAround[node] = static_cast<std::uint32_t>(m_around.size());
        for (std::size_t rank = 0; rank < ways.size(); ++rank) {
            m_rankAround[ways[rank].second] = static_cast<std::uint32_t>(rank);
            m_around.push_back(ways[rank].second);
        }
    }
    m_firstAround[m_nodes.size()] = static_cast<std::uint32_t>(m_around.size());
}

PlanarGraph::Side PlanarGraph::next(Side side) const
{
    // The way just clockwise of the way back.
    const Side back = twin(side);
    const std::uint32_t node = nodeOf(back);
    const std::uint32_t first = m_firstAround[node];
    const std::uint32_t count = m_firstAround[node + 1] - first;
    return m_around[first + (m_rankAround[back] + count - 1) % count];
}

void PlanarGraph::findFaces()
{
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    m_faceOf.assign(2 * m_edges.size(), kNone);
    for (Side first = 0; first < 2 * m_edges.size(); ++first) {
        if (m_faceOf[first] != kNone)
            continue;
        Face& face = m_faces.emplace_back();
        for (Side side = first; m_faceOf[side] == kNone; side = next(side)) {
            m_faceOf[side] = m_faces.size() - 1;
            face.sides.push_back(side);
        }
        const std::vector<Point2D> ring = ringOf(face);
        for (std::size_t i = 0; i + 1 < ring.size(); ++i)
            face.doubleArea += ring[i].cross(ring[i + 1]);
    }
}

std::vector<Point2D> PlanarGraph::pointsOf(Side side) const
{
    const std::vector<Point2D>& points = edgeOf(side).points;
    return side % 2 == 0 ? points : std::vector<Point2D>(points.rbegin(), points.rend());
}

std::vector<Point2D> PlanarGraph::ringOf(const Face& face) const
{
    std::vector<Point2D> ring;
    for (const Side side : face.sides) {
        const std::vector<Point2D> points = pointsOf(side);
        ring.insert(ring.end(), points.begin() + (ring.empty() ? 0 : 1), points.end());
    }
    return ring;
}

} // namespace OrvelSystem::Import
