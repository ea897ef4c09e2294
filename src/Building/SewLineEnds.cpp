#include "Building/SewLineEnds.h"

#include "Building/LineChains.h"
#include "Building/OutlineJoining.h"
#include "Building/SewLineCrossing.h"
#include "Building/VertexGrading.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>

namespace OrvelSystem::Building {

namespace {

constexpr double kNearShare = 0.01;
constexpr double kLeastFar = 0.1;
/// An end nearer than this to its foot, in x and in y, stands in for it.
constexpr double kFootTolerance = 0.1;
constexpr double kClosedDistanceSquared = 0.001;

enum class Tie { Earlier, Later };

void findSegment(PolylineMap& outline, SewLineEnd& end, Tie tie)
{
    for (auto& [key, line] : outline) {
        for (std::size_t next = 1; next < line.vertices.size(); ++next) {
            Point& p = line.vertices[next - 1];
            Point& q = line.vertices[next];
            const bool metP = markIfMet(p, end.point);
            if (markIfMet(q, end.point) || metP) {
                end.hit.onVertex = true;
                continue;
            }
            if (!liesOver(end.point, p, q))
                continue;
            const double distance = distancePoint2Line(end.point, p, q);
            if (distance < end.hit.distance || (tie == Tie::Later && distance == end.hit.distance))
                end.hit = {end.hit.onVertex, key, next, distance};
        }
    }
}

void insertEnd(PolylineMap& outline, const SewLineEnd* end)
{
    if (!end)
        return;
    std::vector<Point>& vertices = outline.at(end->hit.lineKey).vertices;
    const std::size_t next = end->hit.nextIndex;
    // A vertex put into a stretch that a curve follows would cut the curve there and move the cut line.
    if (next < vertices.size() && !isCurvePoint(vertices[next - 1]) && !isCurvePoint(vertices[next]))
        vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(end->hit.nextIndex), end->point);
}

bool comesAfter(const PolylineMap& outline, const SewLineEnd& a, const SewLineEnd& b)
{
    const std::vector<Point>& vertices = outline.at(a.hit.lineKey).vertices;
    const std::size_t next = a.hit.nextIndex;
    if (a.hit.lineKey != b.hit.lineKey || next != b.hit.nextIndex || next >= vertices.size())
        return next > b.hit.nextIndex;
    return Distance(a.point, vertices[next]) < Distance(b.point, vertices[next]);
}

/// An end nearer than this lies on the outline.
double nearDistance(double factor)
{
    return std::max(kNearShare, kNearShare * factor);
}

/// An end this far from the outline is left alone.
double farDistance(double factor)
{
    return std::max(kLeastFar, factor);
}

/// A sew line whose ends all but meet has no free end. Nor has one without vertices.
bool hasFreeEnds(const Polyline& sewLine)
{
    return !sewLine.vertices.empty() &&
           squareDistancePoint(sewLine.vertices.front(), sewLine.vertices.back()) >= kClosedDistanceSquared;
}

/// An end that was placed after the last vertex of its polyline has no segment to go into.
bool hasSegment(const PolylineMap& outline, const SewLineEnd& end)
{
    return end.hit.nextIndex < outline.at(end.hit.lineKey).vertices.size();
}

std::pair<SewLineEnd, SewLineEnd> locateEnds(PolylineMap& outline, const Polyline& sewLine, EndLocator locate)
{
    SewLineEnd start{sewLine.vertices.front(), {}};
    SewLineEnd end{sewLine.vertices.back(), {}};
    locate(outline, start, end);
    return {std::move(start), std::move(end)};
}

/// Moves the end to its foot on its segment, unless that is less than a millimetre away. True when it moved.
bool projectEnd(const PolylineMap& outline, SewLineEnd& end)
{
    const std::vector<Point>& vertices = outline.at(end.hit.lineKey).vertices;
    const Point& p = vertices.at(end.hit.nextIndex - 1);
    const Point& q = vertices.at(end.hit.nextIndex);
    Point foot = droopPointInLine(p, q, end.point);
    if (isSamePos(foot, end.point, kFootTolerance))
        return false;
    // Where the sizes are merged already, a foot that stayed put would dent the outline of every other size.
    if (p.sizeOffsets.size() == q.sizeOffsets.size())
        Calcule_Gradation_Intermediaire(p, q, foot);
    end.point = std::move(foot);
    return true;
}

/// Makes the given ends vertices of their segments; two on one segment are ordered along it.
void insertEnds(PolylineMap& outline, const SewLineEnd* start, const SewLineEnd* end)
{
    // The one farther along goes in first, which leaves the other's position as it was found.
    if (start && end && comesAfter(outline, *end, *start))
        std::swap(start, end);
    insertEnd(outline, start);
    insertEnd(outline, end);
}

} // namespace

double distancePoint2Line(const Point& p, const Point& a, const Point& b)
{
    const Point2D direction = b - a;
    return std::abs(direction.cross(p - a)) / direction.module();
}

Point droopPointInLine(const Point& a, const Point& b, const Point& p)
{
    const Point2D direction = b - a;
    const float t = static_cast<float>(direction.dot(p - a)) / static_cast<float>(direction.dot(direction));
    return Point(a + direction * t);
}

bool markIfMet(Point& vertex, const Point& end)
{
    if (!coincide(vertex, end))
        return false;
    // A curve point stays one: the curve goes on through it, as the cut line does without its sew lines.
    if (vertex.type != PointType::Notch && vertex.type != PointType::Curve)
        vertex.type = PointType::Turn;
    return true;
}

bool liesOver(const Point& p, const Point& a, const Point& b)
{
    const double length = Distance(a, b);
    return length > Distance(p, a) && length > Distance(p, b);
}

void linePoints(PolylineMap& outline, SewLineEnd& start, SewLineEnd& end)
{
    findSegment(outline, start, Tie::Later);
    findSegment(outline, end, Tie::Earlier);
}

int oneSewPointToBorderPoint(PolylineMap& outline, Polyline& sewLine, double factor, const AttachRules& rules)
{
    if (!hasFreeEnds(sewLine))
        return 0;
    auto [start, end] = locateEnds(outline, sewLine, rules.locate);

    const bool takeStart = start.hit.isWithin(farDistance(factor)) && hasSegment(outline, start);
    bool takeEnd = end.hit.isWithin(farDistance(factor));
    const bool startIsOff = takeStart && !start.hit.isWithin(nearDistance(factor));
    const bool endIsTrusted = rules.trustEndWithStart && takeStart && !startIsOff;
    const bool endIsOff = takeEnd && !end.hit.isWithin(nearDistance(factor)) && !endIsTrusted;
    const bool startMoved = startIsOff && projectEnd(outline, start);
    const bool endMoved = endIsOff && hasSegment(outline, end) && projectEnd(outline, end);
    if ((startIsOff || endIsOff) && !isPolygone(sewLine, start.point, end.point)) {
        if (startIsOff)
            return 0;
        takeEnd = false;
    }

    if (takeEnd && !takeStart && endIsOff && !hasSegment(outline, end))
        outline.at(end.hit.lineKey).vertices.push_back(end.point);
    else
        insertEnds(outline, takeStart ? &start : nullptr, takeEnd ? &end : nullptr);
    if (startMoved)
        sewLine.vertices.insert(sewLine.vertices.begin(), start.point);
    if (takeEnd && endMoved)
        sewLine.vertices.push_back(end.point);
    return int{takeStart || start.hit.onVertex} + int{takeEnd || end.hit.onVertex};
}

void multiSewPointToBorderPoint(PolylineMap& outline, const PolylineMap& sewLines, double factor, EndLocator locate)
{
    const auto ifOnOutline = [&](const SewLineEnd& end) {
        return end.hit.isWithin(nearDistance(factor)) ? &end : nullptr;
    };
    for (const Polyline& sewLine : sewLines | std::views::values) {
        // A closed line has no ends to attach, and says nothing about the lines drawn after it.
        if (sewLine.vertices.empty() || !hasFreeEnds(sewLine))
            continue;
        const auto [start, end] = locateEnds(outline, sewLine, locate);
        insertEnds(outline, ifOnOutline(start), ifOnOutline(end));
    }
}

void openAtMirrorLine(PolylineMap& sewLines)
{
    if (sewLines.size() != 1)
        return;
    Polyline& line = sewLines.begin()->second;
    if (line.vertices.size() < 2 || !isClosed(line))
        return;
    line.vertices.pop_back();
    if (line.vertices.back().type != PointType::Notch)
        line.vertices.back().type = PointType::Plain;
}

void sewPointToBorderPoint(PolylineMap& outline, PolylineMap& sewLines, double factor, bool hasMirrorLine,
                           const TrimRules& trimming)
{
    Polyline border = resetPolyline(outline);
    if (border.vertices.empty())
        return;
    border.vertices.push_back(border.vertices.front());
    outline.clear();
    addToPolylineMap(std::move(border), outline);

    connectLine(sewLines);
    deleteOverPointInSewAndOutline(outline, sewLines, trimming);
    if (hasMirrorLine)
        openAtMirrorLine(sewLines);

    if (sewLines.size() == 1)
        oneSewPointToBorderPoint(outline, sewLines.begin()->second, factor);
    else
        multiSewPointToBorderPoint(outline, sewLines, factor);
}

} // namespace OrvelSystem::Building
