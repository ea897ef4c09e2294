/*
 * Decides whether a sew line stays clear of itself once two new ends are added. isPolygone lays
 * the points out as one path and puts pairs of an earlier and a later segment through
 * areInConflict, which starts with cheap tests and computes the meeting point last. Nothing is
 * changed, and the first conflict settles the answer.
 */
#include "Building/SewLineCrossing.h"

#include "Source/Geometries2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OrvelSystem::Building {

namespace {

bool rangesAreApart(double a, double b, double u, double v)
{
    return std::min(u, v) > std::max(a, b) || std::max(u, v) < std::min(a, b);
}

/// Whether the later segment uv crosses, touches or runs back over ab. Sharing the vertex between them does no harm.
bool areInConflict(const Point& a, const Point& b, const Point& u, const Point& v)
{
    // The path must not come back to b; for the segment right after ab this also catches one
    // without length.
    if (coincide(b, v))
        return true;
    if (!Inter_Possible(a, b, u, v))
        return false;
    if (Para_Ligne(a, b, u, v))
        return Colineaire(a, b, u) && (Exclusivement_Entre(a, u, b) || Exclusivement_Entre(a, v, b));

    const Point meeting = Inter_Ligne(a, b, u, v);
    const bool insideLater = Exclusivement_Entre(u, meeting, v);
    if (Exclusivement_Entre(a, meeting, b))
        return insideLater || coincide(meeting, u) || coincide(meeting, v);
    return insideLater && (coincide(meeting, a) || coincide(meeting, b));
}

} // namespace

bool Para_Ligne(const Point& a, const Point& b, const Point& u, const Point& v)
{
    // The product grows with both lengths, so very short segments pass as parallel too. Whatever
    // fails this test leaves Inter_Ligne a divisor other than zero.
    return std::abs((a - b).cross(u - v)) <= kEpsilon;
}

bool Inter_Possible(const Point& a, const Point& b, const Point& u, const Point& v)
{
    return !rangesAreApart(a.x, b.x, u.x, v.x) && !rangesAreApart(a.y, b.y, u.y, v.y);
}

Point Inter_Ligne(const Point& a, const Point& b, const Point& u, const Point& v)
{
    const Point2D first = a - b;
    const Point2D second = u - v;
    // With a (0,0), b (2,0), u (1,1) and v (1,-1) the factor is -2 / 4 = -0.5, and u moves by
    // (0,-1) to (1,0).
    return Point(u + second * (first.cross(u - a) / second.cross(first)));
}

bool Exclusivement_Entre(const Point& p, const Point& q, const Point& r)
{
    return !coincide(q, p) && !coincide(q, r) && std::abs(Distance(p, r) - Distance(p, q) - Distance(q, r)) <= kEpsilon;
}

bool isPolygone(const Polyline& line, const Point& first, const Point& last)
{
    std::vector<const Point*> path;
    if (line.vertices.empty() || !coincide(first, line.vertices.front()))
        path.push_back(&first);
    for (const Point& vertex : line.vertices)
        path.push_back(&vertex);
    if (!coincide(last, *path.back()))
        path.push_back(&last);

    // A line that comes back to its start is tested up to there.
    const auto isStart = [&](std::size_t i) { return coincide(*path[i], *path.front()); };
    for (std::size_t b = 1; b < path.size() && (b == 1 || !isStart(b)); ++b)
        for (std::size_t u = b; u + 1 < path.size() && (u == b || !isStart(u)); ++u)
            if (areInConflict(*path[b - 1], *path[b], *path[u], *path[u + 1]))
                return false;
    return true;
}

} // namespace OrvelSystem::Building
