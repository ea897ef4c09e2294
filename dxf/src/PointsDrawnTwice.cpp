#include "PointsDrawnTwice.h"

#include "Building/OutlineJoining.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ranges>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

/// Closer than this share of the piece's size, two neighbouring points of a line are one point in every size,
/// whatever the other sizes draw: 0.05 mm on a piece half a metre across, closer than exporters draw any two points of
/// the sample size apart. Points this close in another size are those that the sample size draws as one.
constexpr double kOnePointShare = 1.0 / 10000.0;
/// Closer than this share, two neighbouring points are one point drawn twice in a size that draws more points on that
/// line than another size of the piece: exporters round the copies of a corner up to a few tenths of a millimetre
/// apart. Where every size draws as many points, two points this close are two that the grading brings together.
constexpr double kDrawnTwiceShare = 1.0 / 500.0;

/// A vertex that every size draws, unlike one that only a validation curve has or one put into the line for a notch
/// between two vertices.
bool isDesignVertex(const Point& vertex)
{
    return !vertex.fromValidationCurve && !vertex.betweenVertices;
}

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

/// The steps from each vertex that every size draws on the line to the next, one vertex left out.
std::vector<Point2D> stepsOf(const Polyline& line, std::optional<std::size_t> without = std::nullopt)
{
    std::vector<Point2D> points, steps;
    for (std::size_t i = 0; i < line.vertices.size(); ++i)
        if (i != without && isDesignVertex(line.vertices[i]))
            points.push_back(line.vertices[i]);
    for (std::size_t i = 1; i < points.size(); ++i)
        steps.push_back(points[i] - points[i - 1]);
    return steps;
}

/// How far the steps of a line stray from those of another size's line, step by step.
double strayOf(const std::vector<Point2D>& steps, const std::vector<Point2D>& reference)
{
    double stray = 0.0;
    for (std::size_t i = 0; i < std::min(steps.size(), reference.size()); ++i)
        stray += Geometry::Distance(steps[i], reference[i]);
    return stray;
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
        if (const double stray = strayOf(stepsOf(line, i + 1), referenceSteps); !best || stray < leastStray) {
            best = i;
            leastStray = stray;
        }
    }
    return best;
}

/// Makes one point of the neighbours. The one that stays is one where lines meet, so that the line keeps its joints,
/// or else the one that the file marks as a notch, or else as a corner or a curve point, since a mark stands where
/// the point was meant; or else a line's end, or else one that every size draws, or else the first.
void joinNeighbours(Polyline& line, std::size_t first, PolylineMap& lines)
{
    std::vector<Point>& vertices = line.vertices;
    const std::vector<LineEnd> ends = endsOf(lines);
    const auto weight = [&](std::size_t i) {
        const Point& vertex = vertices[i];
        return (isJoint(vertex, ends) ? 16 : 0) + (vertex.type == PointType::Notch ? 8 : 0) +
               (vertex.type == PointType::Turn || isCurvePoint(vertex) ? 4 : 0) +
               (i == 0 || i + 1 == vertices.size() ? 2 : 0) + (isDesignVertex(vertex) ? 1 : 0);
    };
    const std::size_t kept = weight(first + 1) > weight(first) ? first + 1 : first;
    const std::size_t dropped = kept == first ? first + 1 : first;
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
void joinCloseNeighbours(Polyline& line, PolylineMap& lines, double within)
{
    for (auto pair = closestNeighbours(line); pair && pair->second < within; pair = closestNeighbours(line))
        joinNeighbours(line, pair->first, lines);
}

/// The polylines of an outline meet end to end, so two of their ends that lie closer than `within` and meet no other
/// are one point.
void joinLooseEnds(PolylineMap& outline, double within)
{
    for (auto ends = closestLooseEnds(outline); ends && ends->second < within; ends = closestLooseEnds(outline)) {
        Point one = ends->first.first.vertex();
        joinMarks(one, ends->first.second.vertex());
        ends->first.first.vertex() = one;
        ends->first.second.vertex() = one;
    }
}

} // namespace

double drawnTwiceDistance(double pieceSize)
{
    return kDrawnTwiceShare * pieceSize;
}

double sizeOf(const std::vector<const Polyline*>& lines)
{
    std::vector<Point> vertices;
    for (const Polyline* line : lines)
        vertices.insert(vertices.end(), line->vertices.begin(), line->vertices.end());
    if (vertices.empty())
        return 0.0;
    const Rectangle bounds = boundsOf(vertices);
    return Geometry::Distance(Point2D(bounds.xMin, bounds.yMin), Point2D(bounds.xMax, bounds.yMax));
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
    kept.fromValidationCurve = kept.fromValidationCurve && dropped.fromValidationCurve;
    kept.betweenVertices = kept.betweenVertices && dropped.betweenVertices;
}

void joinPointsDrawnTwice(std::vector<DxfPiece>& sizes)
{
    std::vector<double> pieceSizes;
    for (const DxfPiece& copy : sizes)
        pieceSizes.push_back(sizeOf(copy.outline));
    for (const auto kind : kLineKinds) {
        // For each rank among the lines of the kind, the line of a size that draws the fewest points on it.
        std::vector<const Polyline*> fewest;
        for (std::size_t copy = 0; copy < sizes.size(); ++copy) {
            PolylineMap& lines = sizes[copy].*kind;
            for (Polyline& line : lines | std::views::values)
                joinCloseNeighbours(line, lines, kOnePointShare * pieceSizes[copy]);
            std::size_t rank = 0;
            for (const Polyline& line : lines | std::views::values) {
                if (rank == fewest.size())
                    fewest.push_back(&line);
                else if (pointCount(line) < pointCount(*fewest[rank]))
                    fewest[rank] = &line;
                ++rank;
            }
        }
        // A size that draws no more points on a line than every other size draws none of them twice.
        for (std::size_t copy = 0; copy < sizes.size(); ++copy) {
            PolylineMap& lines = sizes[copy].*kind;
            std::size_t rank = 0;
            for (Polyline& line : lines | std::views::values) {
                const Polyline& reference = *fewest[rank++];
                while (pointCount(line) > pointCount(reference)) {
                    const auto first = pointDrawnTwice(line, reference, drawnTwiceDistance(pieceSizes[copy]));
                    if (!first)
                        break;
                    joinNeighbours(line, *first, lines);
                }
            }
            // Last, so that a corner that one polyline draws twice at its end stays where the next one starts.
            if (kind == &DxfPiece::outline)
                joinLooseEnds(lines, drawnTwiceDistance(pieceSizes[copy]));
        }
    }
}

} // namespace OrvelSystem::DXF
