#include "Building/SizeDrawings.h"

#include "Source/Segment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvelSystem::Building {

namespace {

/// Closer than this a point lies on a size's line: a point graded from that line is placed on it exactly, but for
/// rounding; one that the size does not draw lies off it by far more.
constexpr double kOnLine = 1e-6;
/// Closer than this a point lies at an end of a size's line: where lines join, the point that ends one of them may
/// be the other's.
constexpr double kAtLineEnd = 1e-3;
/// Farther than this outside the box round a line, in x or in y, a point lies neither on the line nor at an end of it.
constexpr double kOffBox = 2 * kAtLineEnd;
/// Rounding of coordinates of some thousands of the file's units: a place worked out on a segment may lie outside the
/// segment's box by this much.
constexpr double kRounding = 1e-9;

/// The square of how far p lies from the box round the segment from a to b, which no place of the segment is nearer
/// to p than. Most segments of a line lie far from a point, and this tells them apart at a fraction of the cost.
inline double squaredDistanceToBox(Point2D p, Point2D a, Point2D b)
{
    const double x = std::max(0.0, std::max(std::min(a.x, b.x) - p.x, p.x - std::max(a.x, b.x)));
    const double y = std::max(0.0, std::max(std::min(a.y, b.y) - p.y, p.y - std::max(a.y, b.y)));
    return x * x + y * y;
}

/// The places along the line at which p lies on it, in rising order: one for each segment that passes through p.
std::vector<double> placesOf(Point2D p, const std::vector<Point2D>& line)
{
    constexpr double kBoxReach = kOnLine + kRounding;
    std::vector<double> places;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const Point2D a = line[k], b = line[k + 1];
        if (squaredDistanceToBox(p, a, b) > kBoxReach * kBoxReach ||
            Geometry::squaredDistanceToSegment(p, a, b) > kOnLine * kOnLine)
            continue;
        const Point2D step = b - a;
        const double square = step.dot(step);
        const double t = square > 0.0 ? std::clamp((p - a).dot(step) / square, 0.0, 1.0) : 0.0;
        const double place = static_cast<double>(k) + t;
        places.push_back(place);
    }
    if (!line.empty() && p.equals(line.front(), kAtLineEnd))
        places.push_back(0.0);
    if (!line.empty() && p.equals(line.back(), kAtLineEnd))
        places.push_back(static_cast<double>(line.size() - 1));
    std::ranges::sort(places);
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

/// Where a place along the line lies. Places are never negative, so the vertex before one is the place cut to a
/// whole number, which costs far less than rounding it down through the general function: runs are measured against
/// their sizes' lines place by place, a hundred thousand times in a large style.
Point2D positionAt(const std::vector<Point2D>& line, double place)
{
    const auto at = static_cast<std::size_t>(place);
    const double whole = static_cast<double>(at);
    return at + 1 < line.size() ? line[at] + (place - whole) * (line[at + 1] - line[at]) : line[at];
}

/// The place nearest to p on the line between two places, `from` below `to`; of places as near, the first. `hint` is a
/// place between them near which p is likely to lie.
double nearestBetween(Point2D p, const std::vector<Point2D>& line, double from, double to, double hint)
{
    const auto first = static_cast<std::size_t>(std::floor(from));
    // The segments from `first` on that start before `to`.
    const std::size_t end = std::min(line.empty() ? 0 : line.size() - 1, static_cast<std::size_t>(std::ceil(to)));
    const auto placeOn = [&](std::size_t k) {
        const Point2D a = line[k], step = line[k + 1] - a;
        const double square = step.dot(step);
        const double t = square > 0.0 ? std::clamp((p - a).dot(step) / square, 0.0, 1.0) : 0.0;
        return std::clamp(static_cast<double>(k) + t, from, to);
    };
    // The place on the hinted segment is no nearer than the nearest, so a segment whose box lies farther from p than
    // that holds neither the nearest place nor the first of several as near, and is passed over unmeasured.
    double bound = std::numeric_limits<double>::infinity();
    if (const auto hinted = static_cast<std::size_t>(std::floor(hint)); hinted >= first && hinted < end)
        bound = Geometry::Distance(p, positionAt(line, placeOn(hinted)));
    double best = from, nearest = std::numeric_limits<double>::infinity();
    for (std::size_t k = first; k < end; ++k) {
        const double reach = std::min(bound, nearest) + kRounding;
        if (squaredDistanceToBox(p, line[k], line[k + 1]) > reach * reach)
            continue;
        const double place = placeOn(k);
        if (const double distance = Geometry::Distance(p, positionAt(line, place)); distance < nearest) {
            nearest = distance;
            best = place;
        }
    }
    return best;
}

/// How far the run's points lie from their places along the line, all told.
double missOf(std::span<const Point2D> placed, const std::vector<Point2D>& line, const std::vector<double>& places)
{
    double miss = 0.0;
    for (std::size_t i = 0; i < placed.size(); ++i)
        miss += Geometry::Distance(placed[i], positionAt(line, places[i]));
    return miss;
}

/// The places of the run's points along the line between the given places of its ends, each the nearest place to
/// it there; nothing where they do not rise or fall in turn.
std::optional<std::vector<double>> placesBetween(std::span<const Point2D> placed, const std::vector<Point2D>& line,
                                                 double start, double end)
{
    if (start == end)
        return std::nullopt;
    const double from = std::min(start, end), to = std::max(start, end);
    std::vector<double> places{start};
    for (const Point2D p : placed.subspan(1, placed.size() - 2)) {
        // Each point lies along the line not far from the one before.
        const double place = nearestBetween(p, line, from, to, places.back());
        if (start < end ? !(place > places.back()) : !(place < places.back()))
            return std::nullopt;
        places.push_back(place);
    }
    if (start < end ? !(end > places.back()) : !(end < places.back()))
        return std::nullopt;
    places.push_back(end);
    return places;
}

} // namespace

void SizeDrawings::addLine(std::size_t size, std::vector<Point2D> vertices)
{
    // A closed line is kept going round twice, so that a run over the place where the file starts it lies along it
    // as any other run does: the piece's line may start elsewhere than this size's.
    if (vertices.size() > 3 && vertices.front() == vertices.back()) {
        const std::size_t once = vertices.size();
        vertices.reserve(2 * once - 1);
        for (std::size_t i = 1; i < once; ++i)
            vertices.push_back(vertices[i]);
    }
    if (m_lines.size() <= size)
        m_lines.resize(size + 1);
    Point2D low = vertices.empty() ? Point2D() : vertices.front(), high = low;
    for (const Point2D vertex : vertices) {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
        high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y)};
    }
    m_lines[size].push_back({std::move(vertices), low, high});
}

std::optional<SizeRun> SizeDrawings::along(std::span<const Point2D> placed, std::size_t size) const
{
    if (size >= m_lines.size() || placed.size() < 2)
        return std::nullopt;
    for (const auto& [line, low, high] : m_lines[size]) {
        // A line whose box lies far from an end of the run passes through neither of the run's ends.
        const auto offBox = [&](Point2D p) {
            return low.x - p.x > kOffBox || p.x - high.x > kOffBox || low.y - p.y > kOffBox || p.y - high.y > kOffBox;
        };
        if (offBox(placed.front()) || offBox(placed.back()))
            continue;
        // The run's ends lie on the line, on a closed line at several places each; the run takes the way along
        // which its points lie nearest the line, and of ways alike the one that spans less of it.
        std::optional<std::vector<double>> places;
        double leastMiss = 0.0;
        for (const double start : placesOf(placed.front(), line))
            for (const double end : placesOf(placed.back(), line))
                if (std::optional<std::vector<double>> found = placesBetween(placed, line, start, end)) {
                    const double miss = missOf(placed, line, *found);
                    if (!places || miss < leastMiss - kOnLine ||
                        (miss < leastMiss + kOnLine &&
                         std::abs(found->back() - found->front()) < std::abs(places->back() - places->front()))) {
                        places = std::move(found);
                        leastMiss = miss;
                    }
                }
        if (!places)
            continue;
        const bool forward = places->back() > places->front();
        const auto first = static_cast<std::size_t>(std::floor(std::min(places->front(), places->back())));
        const auto last =
            std::min(line.size() - 1, static_cast<std::size_t>(std::ceil(std::max(places->front(), places->back()))));
        SizeRun run{
            {line.begin() + static_cast<std::ptrdiff_t>(first), line.begin() + static_cast<std::ptrdiff_t>(last) + 1},
            {}};
        for (const double place : *places)
            run.places.push_back(forward ? place - static_cast<double>(first) : static_cast<double>(last) - place);
        if (!forward)
            std::ranges::reverse(run.line);
        return run;
    }
    return std::nullopt;
}

} // namespace OrvelSystem::Building
