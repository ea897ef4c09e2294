#include "PieceBuilding/PieceRecords.h"

#include "PlotAnalyse/OutlineMarks.h"
#include "PlotAnalyse/PlotAnalyse.h"
#include "PlotAnalyse/StrokeJoining.h"

#include <QTextCodec>

#include <cmath>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

#include <ranges>
#include <unordered_map>
#include <utility>

namespace OrvelSystem::Import {

Nesting compareArea(const DxfPieces& first, const DxfPieces& second)
{
    const Rectangle a = compareArea(first);
    const Rectangle b = compareArea(second);
    if (Building::encloses(b, a))
        return Nesting::FirstInSecond;
    return Building::encloses(a, b) ? Nesting::SecondInFirst : Nesting::Neither;
}

void copyDxfpiece(DxfPieces& target, DxfPieces source)
{
    // Counting down from below the lowest key replaces no line.
    int key = target.internalLines.empty() ? 1 : target.internalLines.begin()->first - 1;
    for (PolylineMap* lines : {&source.outlines, &source.internalLines})
        for (Polyline& line : *lines | std::views::values)
            target.internalLines.emplace_hint(target.internalLines.begin(), key--, std::move(line));
}

bool isSeamLineOf(const std::vector<Point>& ring, const std::vector<Point>& outline)
{
    // How far from the outline the ring runs, all along it, and how far the outline runs from it.
    double nearest = std::numeric_limits<double>::max();
    double farthest = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        for (int step = 0; step < kSeamSamplesPerEdge; ++step) {
            const Point2D at = ring[i] + (ring[i + 1] - ring[i]) * (static_cast<double>(step) / kSeamSamplesPerEdge);
            const double distance = distanceToRing(at, outline);
            nearest = std::min(nearest, distance);
            farthest = std::max(farthest, distance);
        }
    }
    double outlineFarthest = 0.0;
    for (const Point& vertex : outline)
        outlineFarthest = std::max(outlineFarthest, distanceToRing(vertex, ring));
    // At a corner the ring keeps its distance from both edges, so the outline's corner lies farther from the ring's
    // than the edges do: by a square root of two at a square corner.
    const double slack = PlotAnalyse::Tolerance_Proximite + kJoinTolerance;
    return nearest > PlotAnalyse::Tolerance_Proximite && farthest <= kWidestSeamAllowance &&
           farthest <= kSeamAllowanceSpread * nearest + slack &&
           outlineFarthest <= kSeamCornerSpread * farthest + slack;
}

void mergeUnnamedRingsIntoTheirPiece(std::vector<DxfPieces>& records, const t_NIntListe<PlotString*>& texts)
{
    RectangleIndex outlines;
    for (const DxfPieces& record : records)
        outlines.add(record.outlines.empty() ? FileRectangle() : FileRectangle(record.outlines.begin()->second.bounds));
    const auto ringOf = [&](std::size_t rank) -> const std::vector<Point>& {
        return records[rank].outlines.begin()->second.vertices;
    };
    const auto areaOf = [&](std::size_t rank) { return std::abs(doubleSignedArea(ringOf(rank))); };
    // A ring no wider and no taller than a punch is a mark of the piece around it, never a piece, nor what names one.
    const auto markSized = [&](std::size_t rank) {
        return isPunchSized(FileRectangle(records[rank].outlines.begin()->second.bounds));
    };
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    // The smallest outline that holds a ring, or a point, is the one it lies on.
    const auto innermostHolding = [&](const std::vector<Point>& inner, const FileRectangle& area, std::size_t self) {
        std::size_t holder = kNone;
        for (const int rank : outlines.holding(area)) {
            const auto outer = static_cast<std::size_t>(rank);
            if (outer == self || records[outer].outlines.empty() || !liesWithin(inner, ringOf(outer)))
                continue;
            if (self == kNone && markSized(outer))
                continue;
            if (self != kNone && areaOf(outer) <= areaOf(self))
                continue;
            if (holder == kNone || areaOf(outer) < areaOf(holder))
                holder = outer;
        }
        return holder;
    };

    std::vector<std::size_t> holders(records.size(), kNone);
    for (std::size_t inner = 0; inner < records.size(); ++inner) {
        if (records[inner].outlines.empty())
            continue;
        // A ring drawn along its holder's edge may lie a rounding beyond it there.
        const Rectangle& bounds = records[inner].outlines.begin()->second.bounds;
        const double slack = std::min({PlotAnalyse::Tolerance_Proximite, bounds.width() / 4, bounds.height() / 4});
        const FileRectangle area(bounds.xMin + slack, bounds.xMax - slack, bounds.yMin + slack, bounds.yMax - slack);
        holders[inner] = innermostHolding(ringOf(inner), area, inner);
    }
    std::vector<bool> named(records.size(), false);
    for (const PlotString* text : texts) {
        const Point at(text->position.x, text->position.y);
        if (const std::size_t holder = innermostHolding({at}, FileRectangle(at), kNone); holder != kNone)
            named[holder] = true;
    }

    // Holders first, so that each ring goes where its holder went.
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, std::greater(),
                             [&](std::size_t rank) { return records[rank].outlines.empty() ? 0.0 : areaOf(rank); });
    std::vector<std::size_t> target(records.size());
    std::iota(target.begin(), target.end(), std::size_t{0});
    std::vector<bool> merged(records.size(), false);
    for (const std::size_t inner : order) {
        const std::size_t holder = holders[inner];
        if (holder == kNone)
            continue;
        // A ring that meets its holder is drawn on it, as the sizes of a nest graded from a shared corner are, and so
        // is the seam line of a piece, though not a piece in the hole of another that runs along the hole's edge.
        const bool meets = std::ranges::any_of(ringOf(inner), [&](const Point& vertex) {
            return distanceToRing(vertex, ringOf(holder)) <= PlotAnalyse::Tolerance_Proximite;
        });
        if (!meets && !markSized(inner) && (named[inner] || !named[holder]) &&
            (merged[holder] || !isSeamLineOf(ringOf(inner), ringOf(holder))))
            continue;
        target[inner] = target[holder];
        merged[inner] = true;
    }
    for (const std::size_t inner : order) {
        if (merged[inner])
            copyDxfpiece(records[target[inner]], std::move(records[inner]));
    }
    std::size_t rank = 0;
    std::erase_if(records, [&](const DxfPieces&) { return merged[rank++]; });
}

namespace {

/// An outline's ring counter-clockwise, without the point that closes it.
std::vector<Point> counterClockwise(std::vector<Point> ring)
{
    if (ring.size() > 1 && ring.front().equals(ring.back(), PlotAnalyse::Tolerance_Proximite))
        ring.pop_back();
    if (doubleSignedArea(ring) < 0.0)
        std::ranges::reverse(ring);
    return ring;
}

/// Where two counter-clockwise rings run along one stretch of each other: the first and last of `ring`'s vertices on
/// it, in `ring`'s order, when the rings share one such stretch and nothing more.
std::optional<std::pair<std::size_t, std::size_t>> sharedStretch(const std::vector<Point>& ring,
                                                                 const std::vector<Point>& other)
{
    const std::size_t count = ring.size();
    const auto onOther = [&](Point2D at) { return distanceToRing(at, other) <= PlotAnalyse::Tolerance_Proximite; };
    std::vector<bool> shared(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Point2D a = ring[i];
        const Point2D b = ring[(i + 1) % count];
        shared[i] = onOther(a) && onOther(b) && onOther((a + b) / 2.0);
    }
    // The one run of shared edges, found from an edge that is not shared.
    const auto apart = std::ranges::find(shared, false);
    if (apart == shared.end())
        return std::nullopt;
    const auto start = static_cast<std::size_t>(apart - shared.begin());
    std::optional<std::size_t> first;
    std::optional<std::size_t> last;
    for (std::size_t k = 1; k <= count; ++k) {
        const std::size_t edge = (start + k) % count;
        if (!shared[edge])
            continue;
        if (last && *last != (edge + count - 1) % count)
            return std::nullopt;
        if (!first)
            first = edge;
        last = edge;
    }
    if (!first)
        return std::nullopt;
    return std::pair(*first, (*last + 1) % count);
}

/// The place of `at` among the ring's vertices.
std::optional<std::size_t> vertexAt(const std::vector<Point>& ring, const Point& at)
{
    const auto found = std::ranges::find_if(
        ring, [&](const Point& vertex) { return vertex.equals(at, PlotAnalyse::Tolerance_Proximite); });
    return found == ring.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - ring.begin()));
}

} // namespace

void joinUnnamedAreasToTheNamedPieceBeside(std::vector<DxfPieces>& records, const t_NIntListe<PlotString*>& texts)
{
    RectangleIndex outlines;
    for (const DxfPieces& record : records)
        outlines.add(record.outlines.empty() ? FileRectangle() : FileRectangle(record.outlines.begin()->second.bounds));
    const auto ringOf = [&](std::size_t rank) -> const std::vector<Point>& {
        return records[rank].outlines.begin()->second.vertices;
    };
    std::vector<bool> named(records.size(), false);
    for (const PlotString* text : texts) {
        if (!isName(*text))
            continue;
        for (const int rank : outlines.holding(FileRectangle(text->position))) {
            if (!records[rank].outlines.empty() && liesWithin({text->position}, ringOf(rank)))
                named[rank] = true;
        }
    }

    std::vector<bool> joined(records.size(), false);
    for (std::size_t area = 0; area < records.size(); ++area) {
        const DxfPieces& record = records[area];
        if (record.outlines.empty() || named[area] ||
            isPunchSized(FileRectangle(record.outlines.begin()->second.bounds)))
            continue;
        const std::vector<Point> ring = counterClockwise(ringOf(area));
        // The one named piece that the area shares a stretch of its outline with.
        std::optional<std::size_t> piece;
        std::pair<std::size_t, std::size_t> stretch;
        bool settled = true;
        for (const int rank : outlines.overlapping(FileRectangle(record.outlines.begin()->second.bounds))) {
            const auto other = static_cast<std::size_t>(rank);
            if (other == area || !named[other] || joined[other] || records[other].outlines.empty())
                continue;
            if (const auto along = sharedStretch(counterClockwise(ringOf(other)), ring)) {
                settled = settled && !piece;
                piece = other;
                stretch = *along;
            }
        }
        if (!piece || !settled)
            continue;
        const std::vector<Point> outer = counterClockwise(ringOf(*piece));
        const std::optional<std::size_t> from = vertexAt(ring, outer[stretch.first]);
        const std::optional<std::size_t> to = vertexAt(ring, outer[stretch.second]);
        if (!from || !to)
            continue;
        // Round the piece from the end of the stretch to its start, then on round the area, which runs the stretch
        // the other way.
        std::vector<Point> around;
        for (std::size_t i = stretch.second;; i = (i + 1) % outer.size()) {
            around.push_back(outer[i]);
            if (i == stretch.first)
                break;
        }
        for (std::size_t i = (*from + 1) % ring.size(); i != *to; i = (i + 1) % ring.size())
            around.push_back(ring[i]);
        // Side by side, the two areas make one as large as both; a ring round the other, or one that overlaps it, not.
        const double both = doubleSignedArea(outer) + doubleSignedArea(ring);
        if (std::abs(doubleSignedArea(around) - both) > 1e-6 * both)
            continue;
        DxfPieces line;
        Polyline& between = line.internalLines[0] = records[*piece].outlines.begin()->second;
        between.vertices.clear();
        for (std::size_t i = stretch.first;; i = (i + 1) % outer.size()) {
            between.vertices.push_back(outer[i]);
            if (i == stretch.second)
                break;
        }
        between.bounds = Building::boundsOf(between.vertices);

        Polyline& outline = records[*piece].outlines.begin()->second;
        around.push_back(around.front());
        outline.bounds = outline.bounds.united(records[area].outlines.begin()->second.bounds);
        outline.vertices = std::move(around);
        records[area].outlines.clear();
        copyDxfpiece(records[*piece], std::move(records[area]));
        copyDxfpiece(records[*piece], std::move(line));
        joined[area] = true;
    }
    std::size_t rank = 0;
    std::erase_if(records, [&](const DxfPieces&) { return joined[rank++]; });
}

void keepLinesWithTheirPiece(std::vector<DxfPieces>& records)
{
    RectangleIndex outlines;
    for (const DxfPieces& record : records)
        outlines.add(record.outlines.empty() ? FileRectangle() : FileRectangle(record.outlines.begin()->second.bounds));

    std::vector<bool> taken(records.size(), false);
    for (std::size_t rank = 0; rank < records.size(); ++rank) {
        DxfPieces& lines = records[rank];
        if (!lines.outlines.empty())
            continue;
        std::size_t holder = rank;
        double most = 0.0;
        for (const int candidate : outlines.overlapping(FileRectangle(compareArea(lines)))) {
            const DxfPieces& piece = records[static_cast<std::size_t>(candidate)];
            if (piece.outlines.empty())
                continue;
            const std::vector<Point>& ring = piece.outlines.begin()->second.vertices;
            double inside = 0.0;
            for (const Polyline& line : lines.internalLines | std::views::values)
                inside += lengthInside(line.vertices, ring);
            if (inside > most) {
                most = inside;
                holder = static_cast<std::size_t>(candidate);
            }
        }
        if (holder != rank) {
            taken[rank] = true;
            copyDxfpiece(records[holder], std::move(lines));
        }
    }
    std::size_t rank = 0;
    std::erase_if(records, [&](const DxfPieces&) { return taken[rank++]; });
}

namespace {

/// A mark stands on an outline where one of its points lies this close to it (cm).
constexpr double kOnOutline = kJoinTolerance;
/// A line of a notch mark has at most this many points.
constexpr std::size_t kStepsOfAMark = 3;
/// A notch mark reaches at least this far from the outline; less is a line drawn along it (cm).
constexpr double kShortestMark = 0.1;

bool isMarkSized(const FileRectangle& bounds)
{
    return bounds.width() <= 2 * kLongestTick && bounds.height() <= 2 * kLongestTick;
}

/// The small lines of a record, in groups of those that touch.
std::vector<std::vector<int>> smallLineGroups(const DxfPieces& record)
{
    std::vector<int> keys;
    for (const auto& [key, line] : record.internalLines) {
        // A tick, a slit, each leg of a V and each bar of a T is ruled in one or two steps; a curve is a mark of
        // another kind.
        // A V drawn each way across the edge, its legs joined at their feet, closes on itself in twice the steps.
        const std::size_t steps = Building::isClosed(line) ? (kStepsOfAMark - 1) * 2 + 1 : kStepsOfAMark;
        if (line.vertices.size() >= 2 && line.vertices.size() <= steps && isMarkSized(FileRectangle(line.bounds)))
            keys.push_back(key);
    }
    std::vector<std::size_t> group(keys.size());
    std::iota(group.begin(), group.end(), 0);
    const auto root = [&](std::size_t at) {
        while (group[at] != at)
            at = group[at] = group[group[at]];
        return at;
    };
    const auto touch = [&](const Polyline& a, const Polyline& b) {
        return std::ranges::any_of(std::array{a.vertices.front(), a.vertices.back()},
                                   [&](const Point& end) { return distanceToLine(end, b.vertices) <= kOnOutline; });
    };
    // Only lines whose rectangles come this close can touch: swept from left to right, so that the many small strokes
    // of a piece's lettering are not each measured against all others.
    std::vector<const Polyline*> lines;
    for (const int key : keys)
        lines.push_back(&record.internalLines.at(key));
    std::vector<std::size_t> byLeft(keys.size());
    std::iota(byLeft.begin(), byLeft.end(), std::size_t{0});
    std::ranges::sort(byLeft, {}, [&](std::size_t i) { return lines[i]->bounds.xMin; });
    for (std::size_t at = 0; at < byLeft.size(); ++at) {
        const std::size_t i = byLeft[at];
        const Rectangle& a = lines[i]->bounds;
        for (std::size_t next = at + 1; next < byLeft.size(); ++next) {
            const std::size_t j = byLeft[next];
            const Rectangle& b = lines[j]->bounds;
            if (b.xMin > a.xMax + kOnOutline)
                break;
            if (b.yMin > a.yMax + kOnOutline || a.yMin > b.yMax + kOnOutline)
                continue;
            if (touch(*lines[i], *lines[j]) || touch(*lines[j], *lines[i])) {
                const std::size_t x = root(i);
                const std::size_t y = root(j);
                group[std::max(x, y)] = std::min(x, y);
            }
        }
    }
    std::map<std::size_t, std::vector<int>> byRoot;
    for (std::size_t i = 0; i < keys.size(); ++i)
        byRoot[root(i)].push_back(keys[i]);
    std::vector<std::vector<int>> groups;
    for (auto& [first, members] : byRoot)
        groups.push_back(std::move(members));
    return groups;
}

/// The edges of an outline by the cells of a grid that they pass through, so that a mark far from a long outline, as
/// the lettering of a piece is, is told from one on it without measuring it against every edge.
class EdgesNear
{
public:
    static constexpr double kCell = 1.0;

    explicit EdgesNear(const std::vector<Point>& ring)
    {
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const Point2D a = ring[i];
            const Point2D b = ring[i + 1];
            // Samples half a cell apart: a place within half a cell of the edge lies in a sample's cell or one beside.
            const auto count = static_cast<std::size_t>(std::min(std::ceil(a.distance(b) / (kCell / 2)), 1e6));
            for (std::size_t j = 0; j <= count; ++j)
                m_cells.push_back(keyOf(a + (b - a) * (count == 0 ? 0.0 : static_cast<double>(j) / count), 0, 0));
        }
        std::ranges::sort(m_cells);
        m_cells.erase(std::unique(m_cells.begin(), m_cells.end()), m_cells.end());
    }

    /// Whether an edge may pass within half a cell of the point.
    bool mayReach(Point2D point) const
    {
        for (const int dx : {-1, 0, 1}) {
            for (const int dy : {-1, 0, 1}) {
                if (std::ranges::binary_search(m_cells, keyOf(point, dx, dy)))
                    return true;
            }
        }
        return false;
    }

private:
    static std::uint64_t keyOf(Point2D point, int dx, int dy)
    {
        const auto cell = [](double at, int step) {
            return static_cast<std::uint32_t>(
                static_cast<std::int32_t>(std::clamp(std::floor(at / kCell), -kOutermost, kOutermost)) + step);
        };
        return (std::uint64_t{cell(point.x, dx)} << 32) | cell(point.y, dy);
    }

    /// A cell beyond 32 bits is the outermost, with room for a step beyond.
    static constexpr double kOutermost = 2147483000.0;
    std::vector<std::uint64_t> m_cells;
};

/// Where the mark stands on the ring and which way it points, when it is a notch mark of that ring.
std::optional<Tick> notchMarkOn(const std::vector<Point>& points, const std::vector<Point>& ring)
{
    std::vector<Point2D> feet;
    double farthest = 0.0;
    std::vector<double> distances;
    for (const Point& point : points) {
        const double distance = distanceToRing(point, ring);
        distances.push_back(distance);
        farthest = std::max(farthest, distance);
        if (distance <= kOnOutline)
            feet.push_back(point);
    }
    if (feet.empty() || farthest < kShortestMark || farthest > kLongestTick + kOnOutline)
        return std::nullopt;
    Point2D foot{0, 0};
    for (const Point2D at : feet)
        foot += at;
    foot = foot / static_cast<double>(feet.size());
    // A V open on the outline stands on it at two points, a little apart.
    if (std::ranges::any_of(feet, [&](Point2D at) { return at.distance(foot) > kLongestTick; }))
        return std::nullopt;
    // A notch is cut into the piece: of a mark drawn each way across the edge, the half inside shows it.
    std::vector<bool> inside(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        inside[i] = distances[i] > kOnOutline && liesWithin({points[i]}, ring);
    const bool bothWays = std::ranges::any_of(inside, std::identity()) &&
                          std::ranges::any_of(std::views::iota(std::size_t{0}, points.size()),
                                              [&](std::size_t i) { return distances[i] > kOnOutline && !inside[i]; });
    Point2D tip{0, 0};
    int far = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (distances[i] >= farthest / 2 && (!bothWays || inside[i])) {
            tip += points[i];
            ++far;
        }
    }
    return Tick{foot, tip / static_cast<double>(far)};
}

/// The vertices that a notch mark's strokes put on the outline where they stood on an edge, such as the two feet of a V
/// open on it, go again once the mark is a notch, where the outline runs straight through them and no line of the
/// piece ends there.
void dropFeetOf(const std::vector<Point>& mark, DxfPieces& piece)
{
    constexpr double kStraightThrough = 0.005; // cm: a plotter rounds to a fortieth of a millimetre
    std::vector<Point>& ring = piece.outlines.begin()->second.vertices;
    const auto near = [](const Point& a, const Point& b) { return a.distance(b) <= kOnOutline; };
    const auto lineEndsAt = [&](const Point& vertex) {
        return std::ranges::any_of(piece.internalLines, [&](const auto& entry) {
            const std::vector<Point>& line = entry.second.vertices;
            return !line.empty() && (near(line.front(), vertex) || near(line.back(), vertex));
        });
    };
    const auto isLoose = [&](const Point& before, const Point& vertex, const Point& after) {
        return std::ranges::any_of(mark, [&](const Point& point) { return near(point, vertex); }) &&
               vertex.type != Geometry::PointType::Notch &&
               Geometry::squaredDistanceToSegment(vertex, before, after) <= kStraightThrough * kStraightThrough &&
               !lineEndsAt(vertex);
    };
    for (std::size_t i = 1; i + 1 < ring.size();) {
        if (isLoose(ring[i - 1], ring[i], ring[i + 1]))
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // The first vertex of a closed outline is its last too.
    if (ring.size() > 4 && Building::isClosed(piece.outlines.begin()->second) &&
        isLoose(ring[ring.size() - 2], ring.front(), ring[1])) {
        ring.erase(ring.begin());
        ring.back() = ring.front();
    }
}

} // namespace

void keepNotchMarksOnTheirOutline(std::vector<DxfPieces>& records)
{
    RectangleIndex outlines;
    for (const DxfPieces& record : records)
        outlines.add(record.outlines.empty() || !Building::isClosed(record.outlines.begin()->second)
                         ? FileRectangle()
                         : FileRectangle(record.outlines.begin()->second.bounds));
    std::unordered_map<std::size_t, EdgesNear> edgesNear;
    for (DxfPieces& record : records) {
        for (const std::vector<int>& group : smallLineGroups(record)) {
            std::vector<Point> points;
            FileRectangle bounds;
            for (const int key : group) {
                const Polyline& line = record.internalLines.at(key);
                // The point that closes a line is its first again, and would weigh twice where the mark stands.
                const auto end = line.vertices.end() - (Building::isClosed(line) && line.vertices.size() > 2 ? 1 : 0);
                for (const Point& point : std::ranges::subrange(line.vertices.begin(), end)) {
                    points.push_back(point);
                    bounds.Englobe(point);
                }
            }
            if (!isMarkSized(bounds))
                continue;
            FileRectangle reach = bounds;
            reach.Englobe(Point(bounds.xMin - kOnOutline, bounds.yMin - kOnOutline));
            reach.Englobe(Point(bounds.xMax + kOnOutline, bounds.yMax + kOnOutline));
            for (const int rank : outlines.overlapping(reach)) {
                DxfPieces& piece = records[static_cast<std::size_t>(rank)];
                if (piece.outlines.empty())
                    continue;
                const std::vector<Point>& ring = piece.outlines.begin()->second.vertices;
                // A mark stands on the outline at one of its points at least.
                const EdgesNear& near = edgesNear.try_emplace(static_cast<std::size_t>(rank), ring).first->second;
                if (std::ranges::none_of(points, [&](const Point& point) { return near.mayReach(point); }))
                    continue;
                const std::optional<Tick> mark = notchMarkOn(points, ring);
                if (mark && addNotch(piece, mark->foot, notchAngle(*mark, ring), kOnOutline)) {
                    for (const int key : group)
                        record.internalLines.erase(key);
                    dropFeetOf(points, piece);
                    break;
                }
            }
        }
    }
    std::erase_if(records,
                  [](const DxfPieces& record) { return record.outlines.empty() && record.internalLines.empty(); });
}

void OutlineFinder::add(DxfPieces& record)
{
    if (record.outlines.empty())
        return;
    m_rectangles.add(FileRectangle(record.outlines.begin()->second.bounds));
    m_records.push_back(&record);
}

DxfPieces* OutlineFinder::holding(const Rectangle& area) const
{
    const std::vector<int> ranks = m_rectangles.holding(FileRectangle(area));
    return ranks.empty() ? nullptr : m_records[ranks.front()];
}

bool OutlineFinder::reaches(const DxfPieces& record, const PlotItem& item)
{
    if (record.outlines.empty())
        return false;
    const Point at(item.position.x, item.position.y);
    const std::vector<Point>& ring = record.outlines.begin()->second.vertices;
    return liesWithin({at}, ring) || distanceToRing(at, ring) <= kMarkReach;
}

DxfPieces* OutlineFinder::operator()(const PlotItem& item) const
{
    // Pieces nest in a marker's corners, so a rectangle often holds a neighbour's marks: the outline decides.
    const Point at(item.position.x, item.position.y);
    FileRectangle near(at);
    near.Englobe(Point(at.x - kMarkReach, at.y - kMarkReach));
    near.Englobe(Point(at.x + kMarkReach, at.y + kMarkReach));
    DxfPieces* holder = nullptr;
    double smallest = std::numeric_limits<double>::infinity();
    DxfPieces* nearest = nullptr;
    double closest = kMarkReach;
    for (const int rank : m_rectangles.overlapping(near)) {
        DxfPieces* record = m_records[static_cast<std::size_t>(rank)];
        const std::vector<Point>& ring = record->outlines.begin()->second.vertices;
        if (const double area = std::abs(doubleSignedArea(ring)); area < smallest && liesWithin({at}, ring)) {
            smallest = area;
            holder = record;
        } else if (const double gap = distanceToRing(at, ring); gap <= closest) {
            closest = gap;
            nearest = record;
        }
    }
    return holder ? holder : nearest;
}

namespace {

QString where(const PlotItem& item)
{
    return QString("%1, %2").arg(item.position.x, 0, 'f', 2).arg(item.position.y, 0, 'f', 2);
}

} // namespace

QStringList addStringToPiece(const RecordFinder& recordOf, const t_NIntListe<PlotString*>& texts,
                             const QTextCodec* codec)
{
    QStringList dropped;
    for (const PlotString* plotted : texts) {
        if (DxfPieces* record = recordOf(*plotted)) {
            OrvelText& text = record->pieceTexts.emplace_back();
            text.x = plotted->position.x;
            text.y = plotted->position.y;
            text.text = codec->toUnicode(plotted->text.c_str());
        } else {
            dropped << QString("\"%1\" at %2").arg(codec->toUnicode(plotted->text.c_str()), where(*plotted));
        }
    }
    return dropped;
}

QStringList addpunchHoleToPiece(const RecordFinder& recordOf, const t_NIntListe<PlotPunchHole*>& holes)
{
    QStringList dropped;
    // A plotter that draws each step of a cut line on its own puts its pen down without a move where the line draws a
    // point twice: a dot on the cut line is that, no mark, since a mark lies inside the piece.
    const auto onItsCutLine = [](const PlotPunchHole& dot, const DxfPieces& record) {
        return !record.outlines.empty() && distanceToRing(Point(dot.position.x, dot.position.y),
                                                          record.outlines.begin()->second.vertices) <= kOnePoint;
    };
    for (const PlotPunchHole* hole : holes) {
        if (DxfPieces* record = recordOf(*hole)) {
            if (!hole->byPen())
                record->punchHoles.push_back(hole->position);
            else if (!onItsCutLine(*hole, *record))
                record->penDots.push_back(hole->position);
        } else
            dropped << QString("%1 at %2").arg(hole->byPen() ? "a dot" : "a punch hole", where(*hole));
    }
    return dropped;
}

void addNotchToPiece(const RecordFinder& recordOf, const PlotFileContent& content)
{
    for (const auto& frame : content.frames) {
        if (const auto* cut = dynamic_cast<const CutFileFrame*>(frame.get())) {
            for (const auto& notch : cut->notches) {
                if (DxfPieces* record = recordOf(*notch))
                    addNotch(*record, notch->position, Point::kAngleNotGiven, std::numeric_limits<double>::infinity());
            }
        }
    }
}

} // namespace OrvelSystem::Import
