#include "PlotFileRead/DrawnStrokes.h"

#include <algorithm>
#include <functional>

namespace OrvelSystem::Import {
namespace {

bool before(const Point2D& a, const Point2D& b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

/// The points as every copy of the stroke gives them: an open stroke in the direction in which its points come first,
/// a closed one from its first point in that order, once round, and without repeating it at the end.
std::vector<Point2D> sameForEveryCopy(const t_Tableau<Point>& given)
{
    std::vector<Point2D> points(given.begin(), given.end());
    if (points.size() > 2 && points.front() == points.back()) {
        points.pop_back();
        const auto first = std::ranges::min_element(points, before);
        // A loop through its first point twice keeps its start: no copy drawn from elsewhere is then found.
        if (std::ranges::count(points, *first) == 1) {
            std::ranges::rotate(points, first);
            if (std::lexicographical_compare(points.rbegin(), points.rend() - 1, points.begin() + 1, points.end(),
                                             before))
                std::reverse(points.begin() + 1, points.end());
        }
        return points;
    }
    if (std::ranges::lexicographical_compare(points.rbegin(), points.rend(), points.begin(), points.end(), before))
        std::ranges::reverse(points);
    return points;
}

} // namespace

std::size_t DrawnStrokes::Hash::operator()(const Drawn& drawn) const
{
    std::size_t hash = std::hash<int>()(drawn.piece);
    const auto mix = [&hash](double value) {
        hash ^= std::hash<double>()(value) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    for (const Point2D& point : drawn.points) {
        mix(point.x);
        mix(point.y);
    }
    return hash;
}

bool DrawnStrokes::drawnTwice(const PlotPath& stroke)
{
    constexpr int kPiecesAlongALine = 2;
    int& kept = m_drawn[{stroke.Piece(), sameForEveryCopy(stroke.points())}];
    if (kept == kPiecesAlongALine)
        return true;
    ++kept;
    return false;
}

} // namespace OrvelSystem::Import
