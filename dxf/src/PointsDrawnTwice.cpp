#include "PointsDrawnTwice.h"

#include "Building/OutlineJoining.h"
#include "Tolerances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

/// The vertices that every size draws on the line, its last counted once where it repeats its first.
std::size_t pointCount(const Polyline& line)
{
    const auto count = static_cast<std::size_t>(std::ranges::count_if(line.vertices, isDesignVertex));
    return count > 0 && line.vertices.size() >= kSmallestLoop && isClosed(line) ? count - 1 : count;
}

struct LineEnd {
    Polyline* line;
    bool last;

    Point& vertex() const { return last ? line->vertices.back() : line->vertices.front(); }
};

std::vector<LineEnd> endsOf(PolylineMap& lines)
{
    std::vector<LineEnd> ends;
    for (Polyline& line : lines | std::views::values)
        if (line.vertices.size() >= 2)
            ends.insert(ends.end(), {{&line, false}, {&line, true}});
    return ends;
}

/// Whether the vertex lies where a line of the map ends, other than at itself: where the outline's polylines meet, or
/// where a closed line repeats its first vertex.
bool isJoint(const Point& vertex, const std::vector<LineEnd>& ends)
{
    return std::ranges::any_of(
        ends, [&](const LineEnd& end) { return &end.vertex() != &vertex && coincide(end.vertex(), vertex); });
}

/// The first of the two neighbouring vertices of the line that lie closest together, and how far apart.
std::optional<std::pair<std::size_t, double>> closestNeighbours(const Polyline& line)
{
    const std::vector<Point>& vertices = line.vertices;
    std::optional<std::pair<std::size_t, double>> closest;
    // A line keeps its two ends.
    for (std::size_t i = 0; vertices.size() > 2 && i + 1 < vertices.size(); ++i)
        if (const double distance = Geometry::Distance(vertices[i], vertices[i + 1]);
            !closest || distance < closest->second)
            closest = {i, distance};
    return closest;
}

/// The vertices that every size draws on the line, one left out.
std::vector<Point2D> designPointsOf(const Polyline& line, std::optional<std::size_t> without = std::nullopt)
{
    std::vector<Point2D> points;
    points.reserve(line.vertices.size());
    for (std::size_t i = 0; i < line.vertices.size(); ++i)
        if (i != without && isDesignVertex(line.vertices[i]))
            points.push_back(line.vertices[i]);
    return points;
}

/// The steps from each vertex that every size draws on the line to the next, one vertex left out.
std::vector<Point2D> stepsOf(const Polyline& line, std::optional<std::size_t> without = std::nullopt)
{
    const std::vector<Point2D> points = designPointsOf(line, without);
    std::vector<Point2D> steps;
    steps.reserve(points.size());
    for (std::size_t i = 1; i < points.size(); ++i)
        steps.push_back(points[i] - points[i - 1]);
    return steps;
}

/// The other size's step that answers step `i` of `count`: counted from the line's start in its first half and from
/// its end in the second, so that a line drawn the other way round pairs its steps alike where one of the two sizes
/// still draws a point more elsewhere.
std::optional<std::size_t> answeringStep(std::size_t i, std::size_t count, std::size_t referenceCount, bool fromEnd)
{
    if (!fromEnd)
        return i < referenceCount ? std::optional(i) : std::nullopt;
    const std::size_t fromLast = count - 1 - i;
    return fromLast < referenceCount ? std::optional(referenceCount - 1 - fromLast) : std::nullopt;
}

/// How far the steps of a line stray from those of another size's line, step by step.
double strayOf(const std::vector<Point2D>& steps, const std::vector<Point2D>& reference)
{
    double stray = 0.0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::size_t fromLast = steps.size() - 1 - i;
        double each = 0.0;
        int counted = 0;
        for (const bool fromEnd : {false, true})
            if (const auto other = answeringStep(i, steps.size(), reference.size(), fromEnd);
                other && (i == fromLast || (i > fromLast) == fromEnd)) {
                each += Geometry::Distance(steps[i], reference[*other]);
                ++counted;
            }
        stray += counted > 0 ? each / counted : 0.0;
    }
    return stray;
}

/// How far the two steps that meet at design point `at` of a line turn from the steps of another size's line that
/// answer them, in radians: grading lengthens and shortens a line's steps, yet where it turns them it turns them
/// alike, while a copy a few tenths of a millimetre beside a point turns both.
double turnAt(const std::vector<Point2D>& steps, std::size_t at, const std::vector<Point2D>& reference)
{
    double turn = 0.0;
    for (const bool after : {false, true}) {
        if ((!after && at == 0) || (after && at >= steps.size()))
            continue;
        const std::size_t step = after ? at : at - 1;
        if (const auto other = answeringStep(step, steps.size(), reference.size(), after))
            turn += std::atan2(std::abs(steps[step].cross(reference[*other])), steps[step].dot(reference[*other]));
    }
    return turn;
}

/// Of the neighbours that every size draws and that lie close enough to be one point, the first of the two whose
/// joining leaves the line drawn most like `reference`, another size's line that draws none twice: where the grading
/// brings two points of a line together, they are not taken for a point drawn twice beside them.
std::optional<std::size_t> pointDrawnTwice(const Polyline& line, const Polyline& reference, double within)
{
    const std::vector<Point2D> referenceSteps = stepsOf(reference);
    const std::vector<Point>& vertices = line.vertices;
    std::optional<std::size_t> best;
    double leastStray = 0.0;
    for (std::size_t i = 0; vertices.size() > 2 && i + 1 < vertices.size(); ++i) {
        if (!isDesignVertex(vertices[i]) || !isDesignVertex(vertices[i + 1]) ||
            !(Geometry::Distance(vertices[i], vertices[i + 1]) < within))
            continue;
        // Either copy may be the one left out.
        const double stray =
            std::min(strayOf(stepsOf(line, i), referenceSteps), strayOf(stepsOf(line, i + 1), referenceSteps));
        if (!best || stray < leastStray) {
            best = i;
            leastStray = stray;
        }
    }
    return best;
}

/// The other sizes of the piece, as they tell where a size draws a point of a line.
struct OtherSizes {
    const std::vector<DxfPiece>& pieces;
    PolylineMap DxfPiece::*kind;
    /// Where each size lies in the order of sizes.
    std::vector<double> order;
    /// The size and the rank among its lines of the kind of the line being joined.
    std::size_t size = 0;
    std::size_t rank = 0;
};

/// The design points of another size's line that answer `at` and the points beside it in a line of `count` design
/// points, in that order; nothing where the other line draws more than one point more, or draws one of these twice.
std::optional<std::array<Point2D, 3>> answeringPoints(const Polyline& other, std::size_t at, std::size_t count)
{
    const std::vector<Point2D> drawn = designPointsOf(other);
    std::size_t extra = drawn.size();
    if (drawn.size() == count + 1) {
        // The one point that the other size draws twice: its two closest neighbours.
        double closest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i + 1 < drawn.size(); ++i)
            if (const double apart = Geometry::Distance(drawn[i], drawn[i + 1]); apart < closest) {
                closest = apart;
                extra = i + 1;
            }
        if (extra + 2 >= at && extra <= at + 2)
            return std::nullopt;
    } else if (drawn.size() != count) {
        return std::nullopt;
    }
    std::array<Point2D, 3> points;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t i = at + k - 1;
        if (i < count)
            points[k] = drawn[i < extra ? i : i + 1];
    }
    return points;
}

/// Where the other sizes put design point `at` of the line, whose design points are `points`, as seen from each of
/// the points beside it: grading moves neighbouring points of a line nearly alike, and steps nearly evenly from one
/// size to the next, so the step from a neighbour to the point is taken between the nearest other sizes on either
/// side in the order of sizes, and beyond the two nearest on each side. Nothing where fewer than two sizes tell.
std::vector<Point2D> whereOthersPut(const OtherSizes& others, const std::vector<Point2D>& points, std::size_t at)
{
    const double here = others.order[others.size];
    std::vector<std::pair<double, std::array<Point2D, 3>>> below, above;
    for (std::size_t size = 0; size < others.pieces.size(); ++size) {
        const PolylineMap& lines = others.pieces[size].*others.kind;
        if (size == others.size || others.rank >= lines.size() || others.order[size] == here)
            continue;
        if (const auto answer = answeringPoints(std::next(lines.begin(), others.rank)->second, at, points.size()))
            (others.order[size] < here ? below : above).emplace_back(others.order[size], *answer);
    }
    const auto nearest = [&](const auto& one, const auto& other) {
        return std::abs(one.first - here) < std::abs(other.first - here);
    };
    std::ranges::sort(below, nearest);
    std::ranges::sort(above, nearest);
    using Told = std::pair<double, std::array<Point2D, 3>>;
    std::vector<std::pair<const Told*, const Told*>> pairs;
    if (!below.empty() && !above.empty())
        pairs.emplace_back(&below.front(), &above.front());
    for (const auto* side : {&below, &above})
        if (side->size() >= 2)
            pairs.emplace_back(&(*side)[0], &(*side)[1]);
    std::vector<Point2D> places;
    for (const auto& [from, to] : pairs) {
        const double share = (here - from->first) / (to->first - from->first);
        for (const std::size_t beside : {std::size_t{0}, std::size_t{2}})
            if (at + beside - 1 < points.size()) {
                const Point2D fromStep = from->second[1] - from->second[beside];
                const Point2D toStep = to->second[1] - to->second[beside];
                places.push_back(points[at + beside - 1] + fromStep + share * (toStep - fromStep));
            }
    }
    return places;
}

/// Of two neighbours that weigh alike, whether the second is the one to keep: the one nearer where the other sizes
/// put the point, or else the one whose steps to the points beside it turn least from those of `reference`, the line
/// of another size, or where that tells nothing, the one nearer the middle of the line, and last the one further
/// left, then lower. Neither the line's direction nor its start decides.
bool keepsSecond(const Polyline& line, std::size_t first, const Polyline* reference, const OtherSizes& others)
{
    const std::vector<Point>& vertices = line.vertices;
    if (isDesignVertex(vertices[first]) && isDesignVertex(vertices[first + 1])) {
        const auto at = static_cast<std::size_t>(
            std::count_if(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(first), isDesignVertex));
        // Taken together, so that one size graded unevenly or one neighbour that moves apart weighs little.
        const std::vector<Point2D> points = designPointsOf(line, first + 1);
        double firstOff = 0, secondOff = 0;
        for (const Point2D place : whereOthersPut(others, points, at)) {
            firstOff += Geometry::Distance(vertices[first], place);
            secondOff += Geometry::Distance(vertices[first + 1], place);
        }
        if (firstOff != secondOff)
            return secondOff < firstOff;
    }
    if (reference && isDesignVertex(vertices[first]) && isDesignVertex(vertices[first + 1])) {
        const std::vector<Point2D> referenceSteps = stepsOf(*reference);
        const auto at = static_cast<std::size_t>(
            std::count_if(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(first), isDesignVertex));
        const double keepingFirst = turnAt(stepsOf(line, first + 1), at, referenceSteps);
        const double keepingSecond = turnAt(stepsOf(line, first), at, referenceSteps);
        if (keepingFirst != keepingSecond)
            return keepingSecond < keepingFirst;
    }
    const std::size_t count =
        vertices.size() >= kSmallestLoop && isClosed(line) ? vertices.size() - 1 : vertices.size();
    Point2D middle;
    for (std::size_t i = 0; i < count; ++i)
        middle += vertices[i].position() / static_cast<double>(count);
    const double firstApart = Geometry::Distance(vertices[first], middle);
    const double secondApart = Geometry::Distance(vertices[first + 1], middle);
    if (firstApart != secondApart)
        return secondApart < firstApart;
    const Point2D a = vertices[first], b = vertices[first + 1];
    return b.x < a.x || (b.x == a.x && b.y < a.y);
}

/// Makes one point of the neighbours. The one that stays is one where lines meet, so that the line keeps its joints,
/// or else the one that the file marks as a notch, or else as a corner or a curve point, since a mark stands where
/// the point was meant; or else a line's end, or else one that every size draws, or else the one that lies as
/// `reference`, another size's line, draws the point.
void joinNeighbours(Polyline& line, std::size_t first, PolylineMap& lines, const Polyline* reference,
                    const OtherSizes& others)
{
    std::vector<Point>& vertices = line.vertices;
    const std::vector<LineEnd> ends = endsOf(lines);
    const auto weight = [&](std::size_t i) {
        const Point& vertex = vertices[i];
        return (isJoint(vertex, ends) ? 16 : 0) + (vertex.type == PointType::Notch ? 8 : 0) +
               (vertex.type == PointType::Turn || isCurvePoint(vertex) ? 4 : 0) +
               (i == 0 || i + 1 == vertices.size() ? 2 : 0) + (isDesignVertex(vertex) ? 1 : 0);
    };
    const int firstWeight = weight(first), secondWeight = weight(first + 1);
    const bool second =
        firstWeight != secondWeight ? secondWeight > firstWeight : keepsSecond(line, first, reference, others);
    const std::size_t kept = second ? first + 1 : first;
    const std::size_t dropped = second ? first : first + 1;
    joinMarks(vertices[kept], vertices[dropped]);
    vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(dropped));
}

/// Two ends of the outline's polylines, or of one, that meet no other end and lie closest together, and how far apart.
std::optional<std::pair<std::pair<LineEnd, LineEnd>, double>> closestLooseEnds(PolylineMap& outline)
{
    std::vector<LineEnd> loose;
    const std::vector<LineEnd> ends = endsOf(outline);
    for (const LineEnd& end : ends)
        if (!isJoint(end.vertex(), ends))
            loose.push_back(end);
    std::optional<std::pair<std::pair<LineEnd, LineEnd>, double>> closest;
    for (std::size_t i = 0; i < loose.size(); ++i)
        for (std::size_t j = i + 1; j < loose.size(); ++j)
            if (const double distance = Geometry::Distance(loose[i].vertex(), loose[j].vertex());
                (loose[i].line != loose[j].line || loose[i].line->vertices.size() >= kSmallestLoop) &&
                (!closest || distance < closest->second))
                closest = {{loose[i], loose[j]}, distance};
    return closest;
}

/// Makes one point of each two neighbours of a line that lie closer than `within`.
void joinCloseNeighbours(Polyline& line, PolylineMap& lines, double within, const Polyline* reference,
                         const OtherSizes& others)
{
    for (auto pair = closestNeighbours(line); pair && pair->second < within; pair = closestNeighbours(line))
        joinNeighbours(line, pair->first, lines, reference, others);
}

/// Whether another vertex of the lines lies where this one does: a line that runs on past the point where another
/// line, or itself, starts.
bool isDrawnElsewhere(const Point& vertex, const PolylineMap& lines)
{
    return std::ranges::any_of(lines | std::views::values, [&](const Polyline& line) {
        return std::ranges::any_of(line.vertices,
                                   [&](const Point& other) { return &other != &vertex && coincide(other, vertex); });
    });
}

/// The polylines of an outline meet end to end, so two of their ends that lie closer than `within` and meet no other
/// are one point. It lies where one of them also lies on a line, since the other is then a copy drawn beyond it: a
/// closed outline drawn in one stroke from the copy of its start, or past its start to the copy.
void joinLooseEnds(PolylineMap& outline, double within)
{
    for (auto ends = closestLooseEnds(outline); ends && ends->second < within; ends = closestLooseEnds(outline)) {
        auto [first, second] = ends->first;
        if (isDrawnElsewhere(second.vertex(), outline) && !isDrawnElsewhere(first.vertex(), outline))
            std::swap(first, second);
        Point one = first.vertex();
        joinMarks(one, second.vertex());
        first.vertex() = one;
        second.vertex() = one;
    }
}

/// The first vertex of each two neighbours of the line that every size draws and that lie closer than `within`.
std::vector<std::size_t> closePairs(const Polyline& line, double within)
{
    const std::vector<Point>& vertices = line.vertices;
    std::vector<std::size_t> pairs;
    for (std::size_t i = 0; vertices.size() > 2 && i + 1 < vertices.size(); ++i)
        if (isDesignVertex(vertices[i]) && isDesignVertex(vertices[i + 1]) &&
            Geometry::Distance(vertices[i], vertices[i + 1]) < within)
            pairs.push_back(i);
    return pairs;
}

/// How far the steps of two lines that draw as many points stray from each other, step by step, once each has made one
/// point of the neighbours that begin at `first` and `otherFirst`, whichever of them it keeps.
double strayOnceJoined(const Polyline& line, std::size_t first, const Polyline& other, std::size_t otherFirst)
{
    double least = std::numeric_limits<double>::infinity();
    for (const std::size_t left : {first, first + 1})
        for (const std::size_t otherLeft : {otherFirst, otherFirst + 1}) {
            const std::vector<Point2D> steps = stepsOf(line, left), otherSteps = stepsOf(other, otherLeft);
            if (steps.size() != otherSteps.size())
                continue;
            double stray = 0.0;
            for (std::size_t i = 0; i < steps.size(); ++i)
                stray += Geometry::Distance(steps[i], otherSteps[i]);
            least = std::min(least, stray);
        }
    return least;
}

/// Where every size draws as many points on a line and each draws two of them close together, no size draws fewer
/// to tell which points are one. Where the sizes' close points lie at other places along the line, each size has
/// drawn one point twice, each beside another point: of its close neighbours, the two that are one are those whose
/// joining leaves the line stepping most as its neighbour in the order of sizes does once that has joined its own.
/// Points that every size draws close together at the same place stay apart.
void joinWhereEverySizeDrawsOneTwice(std::vector<DxfPiece>& sizes, OtherSizes& others,
                                     const std::vector<double>& pieceSizes)
{
    const std::size_t ranks = sizes.empty() ? 0 : (sizes.front().*others.kind).size();
    for (std::size_t rank = 0; sizes.size() >= 2 && rank < ranks; ++rank) {
        std::vector<Polyline*> lines;
        std::vector<std::vector<std::size_t>> pairs;
        for (std::size_t copy = 0; copy < sizes.size(); ++copy) {
            PolylineMap& map = sizes[copy].*others.kind;
            if (rank >= map.size())
                break;
            Polyline& line = std::next(map.begin(), static_cast<std::ptrdiff_t>(rank))->second;
            std::vector<std::size_t> close = closePairs(line, drawnTwiceDistance(pieceSizes[copy]));
            if (close.empty() || (!lines.empty() && pointCount(line) != pointCount(*lines.front())))
                break;
            lines.push_back(&line);
            pairs.push_back(std::move(close));
        }
        if (lines.size() < sizes.size())
            continue;
        std::vector<std::size_t> chosen, places, neighbours;
        for (std::size_t copy = 0; copy < sizes.size(); ++copy) {
            std::size_t neighbour = copy == 0 ? 1 : 0;
            for (std::size_t other = 0; other < sizes.size(); ++other)
                if (other != copy && std::abs(others.order[other] - others.order[copy]) <
                                         std::abs(others.order[neighbour] - others.order[copy]))
                    neighbour = other;
            std::size_t best = pairs[copy].front();
            double leastStray = std::numeric_limits<double>::infinity();
            for (const std::size_t first : pairs[copy])
                for (const std::size_t otherFirst : pairs[neighbour])
                    if (const double stray = strayOnceJoined(*lines[copy], first, *lines[neighbour], otherFirst);
                        stray < leastStray) {
                        best = first;
                        leastStray = stray;
                    }
            chosen.push_back(best);
            neighbours.push_back(neighbour);
            const std::vector<Point>& vertices = lines[copy]->vertices;
            places.push_back(static_cast<std::size_t>(
                std::count_if(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(best), isDesignVertex)));
        }
        if (std::ranges::all_of(places, [&](std::size_t place) { return place == places.front(); }))
            continue;
        for (std::size_t copy = 0; copy < sizes.size(); ++copy) {
            others.size = copy;
            others.rank = rank;
            joinNeighbours(*lines[copy], chosen[copy], sizes[copy].*others.kind, lines[neighbours[copy]], others);
        }
    }
}

} // namespace

double drawnTwiceDistance(double pieceSize)
{
    return kDrawnTwiceShare * pieceSize;
}

double sizeOf(const std::vector<const Polyline*>& lines)
{
    // Line by line, so that the box grows by a call for each line rather than for each vertex: every size of every
    // piece is measured so at several steps of the merging.
    std::optional<Rectangle> bounds;
    for (const Polyline* line : lines)
        if (!line->vertices.empty())
            bounds = bounds ? bounds->united(boundsOf(line->vertices)) : boundsOf(line->vertices);
    if (!bounds)
        return 0.0;
    return Geometry::Distance(Point2D(bounds->xMin, bounds->yMin), Point2D(bounds->xMax, bounds->yMax));
}

double sizeOf(const PolylineMap& lines)
{
    std::vector<const Polyline*> all;
    for (const Polyline& line : lines | std::views::values)
        all.push_back(&line);
    return sizeOf(all);
}

void joinMarks(Point& kept, const Point& dropped)
{
    swapPointGrading(kept, dropped);
    if (kept.type != PointType::Notch && dropped.type != PointType::Notch &&
        (dropped.type == PointType::Turn || (dropped.type == PointType::Curve && kept.type == PointType::Plain)))
        kept.type = dropped.type;
    if (kept.type == PointType::Notch) {
        const PointType other = dropped.type == PointType::Notch ? dropped.seamAtNotch : dropped.type;
        if (other == PointType::Turn || (other == PointType::Curve && kept.seamAtNotch == PointType::Plain))
            kept.seamAtNotch = other;
    }
    kept.fromValidationCurve = kept.fromValidationCurve && dropped.fromValidationCurve;
    kept.betweenVertices = kept.betweenVertices && dropped.betweenVertices;
}

namespace {

/// The index in the line of each vertex that every size draws.
std::vector<std::size_t> designIndexes(const Polyline& line)
{
    std::vector<std::size_t> indexes;
    indexes.reserve(line.vertices.size());
    for (std::size_t i = 0; i < line.vertices.size(); ++i)
        if (isDesignVertex(line.vertices[i]))
            indexes.push_back(i);
    return indexes;
}

/// How much more the later of two neighbours that are one point says of it than the earlier: a notch, then a corner
/// or a curve point, then an end of the line, then one that every size draws.
int laterSaysMore(const Polyline& line, std::size_t first)
{
    const auto weight = [&](std::size_t i) {
        const Point& vertex = line.vertices[i];
        return (vertex.type == PointType::Notch ? 8 : 0) +
               (vertex.type == PointType::Turn || isCurvePoint(vertex) ? 4 : 0) +
               (i == 0 || i + 1 == line.vertices.size() ? 2 : 0) + (isDesignVertex(vertex) ? 1 : 0);
    };
    return weight(first + 1) - weight(first);
}

/// Where every size draws the same lines with as many points, makes one point of two neighbours only where every size
/// draws them that close, the same two in each size.
void joinPointsEverySizeDrawsTwice(std::vector<DxfPiece>& sizes)
{
    std::vector<double> within;
    for (const DxfPiece& size : sizes)
        within.push_back(drawnTwiceDistance(sizeOf(size.outline)));
    for (std::size_t copy = 0; copy < sizes.size(); ++copy)
        joinLooseEnds(sizes[copy].outline, within[copy]);
    for (const auto kind : kLineKinds) {
        const std::size_t lineCount = (sizes.front().*kind).size();
        for (std::size_t rank = 0; rank < lineCount; ++rank) {
            std::vector<Polyline*> lines;
            for (DxfPiece& size : sizes)
                lines.push_back(&std::next((size.*kind).begin(), static_cast<std::ptrdiff_t>(rank))->second);
            std::vector<std::vector<std::size_t>> designs;
            for (const Polyline* line : lines)
                designs.push_back(designIndexes(*line));
            const auto closeInEvery = [&](std::size_t k) {
                for (std::size_t copy = 0; copy < lines.size(); ++copy) {
                    const Polyline& line = *lines[copy];
                    const std::vector<std::size_t>& indexes = designs[copy];
                    // A line keeps its two ends, and a point only joins its neighbour in the line.
                    if (line.vertices.size() <= 2 || k + 1 >= indexes.size() || indexes[k + 1] != indexes[k] + 1 ||
                        !(Geometry::Distance(line.vertices[indexes[k]], line.vertices[indexes[k + 1]]) < within[copy]))
                        return false;
                }
                return true;
            };
            for (std::size_t k = 0; k + 1 < designs.front().size();) {
                if (!closeInEvery(k)) {
                    ++k;
                    continue;
                }
                // Every size keeps the same of the two, the one that says more of the point in the sizes all told:
                // the size that marks a notch there keeps the copy that answers it in the others.
                int saysMore = 0;
                for (std::size_t copy = 0; copy < lines.size(); ++copy)
                    saysMore += laterSaysMore(*lines[copy], designs[copy][k]);
                const bool later = saysMore > 0;
                for (std::size_t copy = 0; copy < lines.size(); ++copy) {
                    Polyline& line = *lines[copy];
                    const std::size_t first = designs[copy][k];
                    const std::size_t kept = later ? first + 1 : first, dropped = later ? first : first + 1;
                    joinMarks(line.vertices[kept], line.vertices[dropped]);
                    line.vertices.erase(line.vertices.begin() + static_cast<std::ptrdiff_t>(dropped));
                    designs[copy] = designIndexes(line);
                }
            }
        }
    }
}

/// How far the vertices of a line lie from those of the same rank in the model's, all told, the line moved by minus
/// `shift`; a closed line is taken from the start where they lie nearest, since its sizes may start it elsewhere.
double spreadOf(const Polyline& line, const Polyline& model, Point2D shift)
{
    const std::vector<Point>& vertices = line.vertices;
    const bool loop = vertices.size() >= kSmallestLoop && vertices.size() == model.vertices.size() && isClosed(line) &&
                      isClosed(model);
    const std::size_t count = loop ? vertices.size() - 1 : std::min(vertices.size(), model.vertices.size());
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t start = 0; start < (loop ? count : 1); ++start) {
        double spread = 0.0;
        for (std::size_t k = 0; k < count && spread < least; ++k)
            spread +=
                Geometry::Distance(vertices[(start + k) % std::max<std::size_t>(count, 1)] - shift, model.vertices[k]);
        least = std::min(least, spread);
    }
    return count == 0 ? 0.0 : least;
}

/// How far the vertices of each rank lie from those of the first size, all told, each size laid on the first by its
/// grade reference line: least where vertex k of one size is vertex k of every other.
double pairingSpread(const std::vector<DxfPiece>& sizes)
{
    double spread = 0.0;
    const DxfPiece& first = sizes.front();
    for (const auto kind : kLineKinds)
        for (const DxfPiece& size : sizes) {
            const Point2D shift = size.referenceLine.start - first.referenceLine.start;
            for (auto line = (size.*kind).begin(), model = (first.*kind).begin();
                 line != (size.*kind).end() && model != (first.*kind).end(); ++line, ++model)
                spread += spreadOf(line->second, model->second, shift);
        }
    return spread;
}

} // namespace

void joinPointsDrawnTwice(std::vector<DxfPiece>& sizes, const std::vector<std::string>& sizeOrder, bool alike)
{
    if (alike) {
        // Where every size draws as many points, a pair is one point only where that keeps vertex k of one size
        // vertex k of every other. Each size may draw a point twice where the others do not, at a point of its own,
        // and still draw as many as the others once each is joined; but where two sizes join two other pairs of
        // design points, which happen to lie close in each, joined alike they still draw as many and no longer pair.
        // A pair that only some sizes draw close together is then two points, unless every size draws it so.
        // The sizes themselves are joined together; the other way is tried on a copy.
        std::vector<DxfPiece> eachOnItsOwn = sizes;
        joinPointsDrawnTwice(eachOnItsOwn, sizeOrder, false);
        joinPointsEverySizeDrawsTwice(sizes);
        if (drawnAlike(eachOnItsOwn) && pairingSpread(eachOnItsOwn) <= pairingSpread(sizes))
            sizes = std::move(eachOnItsOwn);
        return;
    }
    std::vector<double> pieceSizes, order;
    for (std::size_t copy = 0; copy < sizes.size(); ++copy) {
        pieceSizes.push_back(sizeOf(sizes[copy].outline));
        const auto listed = std::ranges::find(sizeOrder, sizes[copy].sizeName);
        order.push_back(static_cast<double>(listed != sizeOrder.end() ? listed - sizeOrder.begin()
                                                                      : static_cast<std::ptrdiff_t>(copy)));
    }
    for (const auto kind : kLineKinds) {
        OtherSizes others{sizes, kind, order};
        // How many points each size draws on each of its lines of the kind, by rank; a size's counts change only
        // where its own points are joined.
        std::vector<std::vector<std::size_t>> counts(sizes.size());
        const auto recount = [&](std::size_t copy) {
            counts[copy].clear();
            for (const Polyline& line : (sizes[copy].*kind) | std::views::values)
                counts[copy].push_back(pointCount(line));
        };
        for (std::size_t copy = 0; copy < sizes.size(); ++copy)
            recount(copy);
        // For each rank among the lines of the kind, the line of a size that draws the fewest points on it, and the
        // size it belongs to.
        std::vector<std::pair<const Polyline*, std::size_t>> fewest;
        const auto findFewest = [&](std::optional<std::size_t> besides) {
            fewest.clear();
            for (std::size_t copy = 0; copy < sizes.size(); ++copy) {
                std::size_t rank = 0;
                for (const Polyline& line : (sizes[copy].*kind) | std::views::values) {
                    if (rank == fewest.size())
                        fewest.emplace_back(&line, copy);
                    else if (copy != besides &&
                             (fewest[rank].second == besides || counts[copy][rank] < counts[fewest[rank].second][rank]))
                        fewest[rank] = {&line, copy};
                    ++rank;
                }
            }
        };
        // Points drawn this close are one however the other sizes draw them; the other sizes only tell which copy
        // lies as they draw it. A stroke that ends at the copy of a point first meets where it is drawn, so that a
        // closed line is closed before its points are counted.
        for (std::size_t copy = 0; copy < sizes.size(); ++copy) {
            findFewest(copy);
            PolylineMap& lines = sizes[copy].*kind;
            if (kind == &DxfPiece::outline)
                joinLooseEnds(lines, drawnTwiceDistance(pieceSizes[copy]));
            std::size_t rank = 0;
            for (Polyline& line : lines | std::views::values) {
                const Polyline* reference = fewest[rank].second != copy ? fewest[rank].first : nullptr;
                others.size = copy;
                others.rank = rank++;
                joinCloseNeighbours(line, lines, kOnePointShare * pieceSizes[copy], reference, others);
            }
            recount(copy);
        }
        findFewest(std::nullopt);
        // A size that draws no more points on a line than every other size draws none of them twice.
        for (std::size_t copy = 0; copy < sizes.size(); ++copy) {
            PolylineMap& lines = sizes[copy].*kind;
            std::size_t rank = 0;
            for (Polyline& line : lines | std::views::values) {
                others.size = copy;
                others.rank = rank;
                const Polyline& reference = *fewest[rank++].first;
                while (pointCount(line) > pointCount(reference)) {
                    const auto first = pointDrawnTwice(line, reference, drawnTwiceDistance(pieceSizes[copy]));
                    if (!first)
                        break;
                    joinNeighbours(line, *first, lines, &reference, others);
                }
            }
            // Last, so that a corner that one polyline draws twice at its end stays where the next one starts.
            if (kind == &DxfPiece::outline)
                joinLooseEnds(lines, drawnTwiceDistance(pieceSizes[copy]));
        }
        joinWhereEverySizeDrawsOneTwice(sizes, others, pieceSizes);
    }
}

} // namespace OrvelSystem::DXF
