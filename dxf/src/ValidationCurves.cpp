#include "ValidationCurves.h"

#include "PointsDrawnTwice.h"
#include "Tolerances.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

/// A polyline with these flags, and no others, is closed.
constexpr int kClosedFlag = 1;

struct LayerPair {
    int design;
    int validation;
};

constexpr std::array<LayerPair, 4> kLayerPairs{{
    {Layer::Boundary, Layer::BoundaryValidation},
    {Layer::SewLine, Layer::SewLineValidation},
    {Layer::InternalLine, Layer::InternalLineValidation},
    {Layer::InternalCutout, Layer::InternalCutoutValidation},
}};

/// The design line's vertex in place of the curve's, which keeps a rule that was stamped on it.
void takeDesignVertex(Point& vertex, Point design)
{
    if (vertex.gradeRule > 0)
        design.gradeRule = vertex.gradeRule;
    design.gradeFlag = design.gradeFlag || vertex.gradeFlag;
    vertex = std::move(design);
}

std::vector<Polyline> asDesignLines(std::vector<Polyline> curves)
{
    for (Polyline& curve : curves)
        if (const auto pair = std::ranges::find(kLayerPairs, curve.layer, &LayerPair::validation);
            pair != kLayerPairs.end())
            curve.layer = pair->design;
    return curves;
}

/// Whether the curve starts nearer the line's end than its start, and so runs along the line the other way round.
bool runsBackAlong(const Polyline& curve, const Polyline& line)
{
    return !line.vertices.empty() && !curve.vertices.empty() &&
           Geometry::Distance(line.vertices.front(), curve.vertices.back()) <
               Geometry::Distance(line.vertices.front(), curve.vertices.front());
}

Polyline turnedRound(const Polyline& line)
{
    Polyline turned = line;
    turned.reverse();
    return turned;
}

/// The curve as it runs along the line.
Polyline alongLine(const Polyline& curve, const Polyline& line)
{
    return runsBackAlong(curve, line) ? turnedRound(curve) : curve;
}

double lengthOf(const std::vector<Point>& vertices)
{
    double length = 0.0;
    for (std::size_t i = 1; i < vertices.size(); ++i)
        length += Geometry::Distance(vertices[i - 1], vertices[i]);
    return length;
}

/// Where the file draws a line in one polyline and its validation curve in several, each curve shapes the stretch of
/// the line between the vertices where it starts and ends, either way round, over the first vertex of a closed line
/// too. The line keeps its first vertex. `turned` is the curve turned round.
bool takeCurveOnStretch(Polyline& line, const Polyline& curve, const Polyline& turned, double tolerance,
                        double drawnTwice)
{
    std::vector<Point> loop = line.vertices;
    const bool repeatsStart = loop.size() >= kSmallestLoop && isClosed(line);
    if (repeatsStart)
        loop.pop_back();
    const bool round = repeatsStart || line.flags == kClosedFlag;
    const std::size_t count = loop.size();
    if (count < 3 || curve.vertices.size() < 2)
        return false;
    for (const Polyline* along : std::array<const Polyline*, 2>{&curve, &turned})
        for (std::size_t first = 0; first < count; ++first) {
            if (!isSamePos(loop[first], along->vertices.front(), tolerance))
                continue;
            for (std::size_t steps = 1; steps < (round ? count + 1 : count - first); ++steps) {
                if (!isSamePos(loop[(first + steps) % count], along->vertices.back(), tolerance))
                    continue;
                Polyline stretch = line;
                stretch.vertices.clear();
                for (std::size_t k = 0; k <= steps; ++k)
                    stretch.vertices.push_back(loop[(first + k) % count]);
                // The curve runs along the stretch, as a curve through its points does, not elsewhere between its
                // ends: it is not much longer than the steps through them.
                if (lengthOf(along->vertices) > kLongestAlong * lengthOf(stretch.vertices) ||
                    !qualityValidationCurve(stretch, *along, tolerance, drawnTwice))
                    continue;
                // The stretch in place of its vertices, then the rest of the line, started where the line started.
                const std::size_t last = first + steps;
                std::vector<Point> shaped = std::move(stretch.vertices);
                if (round) {
                    for (std::size_t k = last + 1; k < first + count; ++k)
                        shaped.push_back(loop[k % count]);
                    const auto start = std::ranges::find_if(shaped, [&](const Point& vertex) {
                        return !vertex.fromValidationCurve && isSamePos(vertex, loop.front(), tolerance);
                    });
                    std::ranges::rotate(shaped, start == shaped.end() ? shaped.begin() : start);
                    if (repeatsStart)
                        shaped.push_back(shaped.front());
                } else {
                    shaped.insert(shaped.begin(), loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(first));
                    shaped.insert(shaped.end(), loop.begin() + static_cast<std::ptrdiff_t>(last + 1), loop.end());
                }
                line.vertices = std::move(shaped);
                return true;
            }
        }
    return false;
}

bool isRound(const Polyline& line)
{
    return line.flags == kClosedFlag || (line.vertices.size() >= kSmallestLoop && isClosed(line));
}

/// Whether the curve, run along the line, starts and ends within `near` of where an open line does: a curve that goes
/// on past an end shapes more than that line.
bool spansLine(const Polyline& line, const Polyline& along, double near)
{
    if (isRound(line) || line.vertices.empty() || along.vertices.empty())
        return true;
    return Geometry::Distance(line.vertices.front(), along.vertices.front()) <= near &&
           Geometry::Distance(line.vertices.back(), along.vertices.back()) <= near;
}

/// Gives each line not yet shaped the lowest-numbered curve left that runs along all of it and ends within `near` of
/// its ends. `turned` holds each curve turned round.
void takeWholeLines(std::vector<Polyline>& lines, std::vector<bool>& shaped, const std::vector<Polyline>& curves,
                    const std::vector<Polyline>& turned, std::vector<bool>& used, double near, double tolerance,
                    double drawnTwice)
{
    for (std::size_t line = 0; line < lines.size(); ++line)
        for (std::size_t curve = 0; curve < curves.size() && !shaped[line]; ++curve) {
            if (used[curve])
                continue;
            const Polyline& along = runsBackAlong(curves[curve], lines[line]) ? turned[curve] : curves[curve];
            if (spansLine(lines[line], along, near) &&
                qualityValidationCurve(lines[line], along, tolerance, drawnTwice))
                used[curve] = shaped[line] = true;
        }
}

/// Where the file splits a line into several polylines and draws its validation curve in one, the curve shapes the
/// lines that it spans end to end, joined into one: the line is the same however the exporter split it. The joined
/// line takes the place of the first of them, and the others go, from `shaped` too, where the first is now marked.
/// `turned` is the curve turned round.
bool takeCurveAcrossLines(std::vector<Polyline>& lines, std::vector<bool>& shaped, const Polyline& curve,
                          const Polyline& turned, double tolerance, double drawnTwice)
{
    if (curve.vertices.size() < 3)
        return false;
    const auto onCurve = [&](const Point& vertex) {
        return std::ranges::any_of(curve.vertices, [&](const Point& on) { return isSamePos(on, vertex, tolerance); });
    };
    for (const Polyline* along : std::array<const Polyline*, 2>{&curve, &turned}) {
        const Point& end = along->vertices.back();
        std::vector<std::size_t> taken;
        std::vector<Point> joined{along->vertices.front()};
        // From the curve's start, each time the line left that goes on from where the joined ones end and whose
        // other end lies on the curve too, until the curve's end is reached.
        while (taken.empty() || !isSamePos(joined.back(), end, tolerance)) {
            std::optional<std::size_t> next;
            bool reversed = false;
            for (std::size_t i = 0; i < lines.size() && !next; ++i) {
                const std::vector<Point>& vertices = lines[i].vertices;
                if (shaped[i] || vertices.size() < 2 || isRound(lines[i]) || std::ranges::find(taken, i) != taken.end())
                    continue;
                for (const bool back : {false, true}) {
                    const Point& from = back ? vertices.back() : vertices.front();
                    const Point& to = back ? vertices.front() : vertices.back();
                    if (!next && isSamePos(from, joined.back(), tolerance) && onCurve(to)) {
                        next = i;
                        reversed = back;
                    }
                }
            }
            if (!next)
                break;
            std::vector<Point> vertices = lines[*next].vertices;
            if (reversed)
                std::ranges::reverse(vertices);
            takeDesignVertex(joined.back(), vertices.front());
            joined.insert(joined.end(), std::next(vertices.begin()), vertices.end());
            taken.push_back(*next);
        }
        if (taken.size() < 2 || !isSamePos(joined.back(), end, tolerance))
            continue;
        Polyline stretch = lines[taken.front()];
        stretch.vertices = std::move(joined);
        if (lengthOf(along->vertices) > kLongestAlong * lengthOf(stretch.vertices) ||
            !qualityValidationCurve(stretch, *along, tolerance, drawnTwice))
            continue;
        lines[taken.front()] = std::move(stretch);
        shaped[taken.front()] = true;
        std::ranges::sort(taken.begin() + 1, taken.end(), std::greater<>());
        for (auto other = taken.begin() + 1; other != taken.end(); ++other) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*other));
            shaped.erase(shaped.begin() + static_cast<std::ptrdiff_t>(*other));
        }
        return true;
    }
    return false;
}

/// Each line takes the lowest-numbered curve left that runs along all of it, whichever way the file draws either of
/// them, so that neither their order nor their directions decide which curve shapes which line. A curve left that
/// spans several lines from end to end shapes them joined; only then may a line whose end is drawn twice take a curve
/// that ends beside it, so that a size which draws two points close together is joined as the others are. A line
/// that no one curve runs along takes each curve left that shapes a stretch of it.
void takeCurves(std::vector<Polyline>& designLines, std::vector<Polyline> curves, double tolerance, double drawnTwice)
{
    std::ranges::stable_sort(curves, {}, &Polyline::number);
    std::vector<bool> used(curves.size(), false);
    std::vector<bool> shaped(designLines.size(), false);
    // Each line tries every curve left both ways, so the curves are turned round once for all of them.
    std::vector<Polyline> turned;
    turned.reserve(curves.size());
    for (const Polyline& curve : curves)
        turned.push_back(turnedRound(curve));
    takeWholeLines(designLines, shaped, curves, turned, used, tolerance, tolerance, drawnTwice);
    for (std::size_t curve = 0; curve < curves.size(); ++curve)
        if (!used[curve])
            used[curve] =
                takeCurveAcrossLines(designLines, shaped, curves[curve], turned[curve], tolerance, drawnTwice);
    takeWholeLines(designLines, shaped, curves, turned, used, std::max(tolerance, drawnTwice), tolerance, drawnTwice);
    for (std::size_t line = 0; line < designLines.size(); ++line)
        for (std::size_t curve = 0; curve < curves.size() && !shaped[line]; ++curve)
            if (!used[curve] &&
                takeCurveOnStretch(designLines[line], curves[curve], turned[curve], tolerance, drawnTwice))
                used[curve] = true;
}

std::vector<Polyline> takeLayer(std::list<Polyline>& lines, int layer)
{
    std::vector<Polyline> taken;
    for (Polyline& line : lines)
        if (line.layer == layer)
            taken.push_back(std::move(line));
    lines.remove_if([&](const Polyline& line) { return line.layer == layer; });
    return taken;
}

void mergeCurves(Block& block, double tolerance)
{
    std::vector<const Polyline*> outline;
    for (const Polyline& line : block.polylines)
        if (line.layer == Layer::Boundary || line.layer == Layer::BoundaryValidation)
            outline.push_back(&line);
    const double drawnTwice = drawnTwiceDistance(sizeOf(outline));
    std::vector<Polyline> merged;
    for (const LayerPair& pair : kLayerPairs) {
        std::vector<Polyline> designLines = takeLayer(block.polylines, pair.design);
        std::vector<Polyline> curves = takeLayer(block.polylines, pair.validation);
        std::ranges::move(qualityValidationCurve(std::move(designLines), std::move(curves), tolerance, drawnTwice),
                          std::back_inserter(merged));
    }
    std::ranges::move(block.polylines, std::back_inserter(merged));
    deleteSamePointInLine(merged, tolerance);
    block.polylines.assign(std::move_iterator(merged.begin()), std::move_iterator(merged.end()));
}

} // namespace

void qualityValidationCurve(std::list<Section>& sections, double tolerance)
{
    for (Section& section : sections)
        for (Block& block : section.blocks)
            mergeCurves(block, tolerance);
}

std::vector<Polyline> qualityValidationCurve(std::vector<Polyline> designLines, std::vector<Polyline> curves,
                                             double tolerance, double drawnTwice)
{
    if (designLines.empty())
        return asDesignLines(std::move(curves));
    takeCurves(designLines, std::move(curves), tolerance, drawnTwice);
    return designLines;
}

bool qualityValidationCurve(Polyline& designLine, const Polyline& curve, double tolerance, double drawnTwice)
{
    std::vector<Point> merged = curve.vertices;
    const std::vector<Point>& design = designLine.vertices;
    auto next = design.cbegin();
    Point* taken = nullptr;
    // A design vertex that the curve never passes through, beside the design vertex before it or the one after it
    // where the curve is, is that vertex drawn twice: the curve, drawn once, shows one point there.
    const auto isCopy = [&](std::vector<Point>::iterator at) {
        const auto beside = [&](const Point& other) { return Geometry::Distance(*next, other) < drawnTwice; };
        const auto after = std::next(next);
        const bool besideOne = (taken && beside(*taken)) || (at != merged.end() && after != design.cend() &&
                                                             isSamePos(*at, *after, tolerance) && beside(*after));
        return besideOne &&
               std::none_of(at, merged.end(), [&](const Point& vertex) { return isSamePos(vertex, *next, tolerance); });
    };
    for (auto vertex = merged.begin(); vertex != merged.end(); ++vertex) {
        std::vector<Point> copies;
        while (next != design.cend() && !isSamePos(*vertex, *next, tolerance) && isCopy(vertex))
            copies.push_back(*next++);
        if (next != design.cend() && isSamePos(*vertex, *next, tolerance)) {
            takeDesignVertex(*vertex, *next++);
            taken = &*vertex;
        } else {
            vertex->type = PointType::Curve;
            vertex->fromValidationCurve = true;
        }
        for (const Point& copy : copies)
            joinMarks(*taken, copy);
    }
    while (next != design.cend() && isCopy(merged.end()))
        joinMarks(*taken, *next++);
    if (next != design.cend())
        return false;
    designLine.vertices = std::move(merged);
    designLine.ruleNumber = curve.ruleNumber;
    designLine.marked = curve.marked;
    return true;
}

void deleteSamePointInLine(std::vector<Polyline>& lines, double tolerance)
{
    for (Polyline& line : lines) {
        // The vertices kept are gathered at the front of the line, in place.
        std::vector<Point>& vertices = line.vertices;
        std::size_t kept = 0;
        Point2D previous;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            Point& vertex = vertices[i];
            const bool repeats = kept > 0 && previous.equals(vertex, tolerance);
            previous = vertex;
            if (repeats) {
                Point& last = vertices[kept - 1];
                keepNotch(last, vertex);
                // The design line's vertex is the one that every size has.
                last.fromValidationCurve = last.fromValidationCurve && vertex.fromValidationCurve;
            } else {
                if (kept != i)
                    vertices[kept] = std::move(vertex);
                ++kept;
            }
        }
        vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(kept), vertices.end());
    }
}

void optimizeCurve(const Polyline& curve, PolylineMap& lines, double drawnTwice)
{
    // A line whose end is drawn twice ends beside the curve's end, and one drawn the other way round at its start.
    Polyline reversed = curve;
    reversed.reverse();
    const Polyline& turned = reversed;
    // Two points drawn close together as a step of their own are two vertices, not one drawn twice: a curve that
    // runs on over that step is no curve of the line that ends before it.
    const auto stepOfItsOwn = [&](const Point& a, const Point& b) {
        return !isSamePos(a, b, kSameVertex) &&
               std::ranges::any_of(lines | std::views::values, [&](const Polyline& line) {
                   return !line.vertices.empty() && ((isSamePos(line.vertices.front(), a, kSameVertex) &&
                                                      isSamePos(line.vertices.back(), b, kSameVertex)) ||
                                                     (isSamePos(line.vertices.front(), b, kSameVertex) &&
                                                      isSamePos(line.vertices.back(), a, kSameVertex)));
               });
    };
    auto found = lines.end();
    for (const Polyline* ends : {&curve, &turned})
        for (const double tolerance : {kSameVertex, drawnTwice})
            if (found == lines.end())
                found = std::ranges::find_if(lines, [&](const auto& entry) {
                    const std::vector<Point>& vertices = entry.second.vertices;
                    return haveSameEnds(entry.second, *ends, tolerance) &&
                           !stepOfItsOwn(vertices.front(), ends->vertices.front()) &&
                           !stepOfItsOwn(vertices.back(), ends->vertices.back());
                });
    if (found != lines.end())
        qualityValidationCurve(found->second, alongLine(curve, found->second), kSameVertex, drawnTwice);
}

} // namespace OrvelSystem::DXF
