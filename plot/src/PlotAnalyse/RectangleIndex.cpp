#include "PlotAnalyse/RectangleIndex.h"

// Boost.Geometry itself includes a header that Boost has deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/comparable_distance.hpp>
#include <boost/geometry/algorithms/equals.hpp>
#include <boost/geometry/algorithms/intersects.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

namespace OrvelSystem::Import {

namespace {

namespace bg = boost::geometry;

using Corner = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Corner>;
using Entry = std::pair<Box, int>;

/// How many rectangles may wait outside the trees; a search looks at each of them.
constexpr std::size_t waitingAtMost = 32;

Box toBox(const FileRectangle& rectangle)
{
    return {{rectangle.xMin, rectangle.yMin}, {rectangle.xMax, rectangle.yMax}};
}

} // namespace

struct RectangleIndex::Tree : bg::index::rtree<Entry, bg::index::quadratic<16>> {
    using rtree::rtree;
};

namespace {

/// A cell of the grid of cells 2^level wide.
struct GridCell {
    int level;
    std::int64_t column;
    std::int64_t row;

    bool operator==(const GridCell&) const = default;
};

size_t qHash(const GridCell& cell, size_t seed)
{
    return qHashMulti(seed, cell.level, cell.column, cell.row);
}

/// Narrower rectangles, points among them, share the grid of this level.
constexpr int kFinestLevel = -20;

/// Where a coordinate falls in the grid of cells `width` wide; none where it lies too far out to be counted.
std::optional<std::int64_t> cellAlong(double coordinate, double width)
{
    const double cell = std::floor(coordinate / width);
    if (!(std::abs(cell) < 0x1p62))
        return std::nullopt;
    return static_cast<std::int64_t>(cell);
}

} // namespace

/// A rectangle lies in the grid whose cells are at least twice as wide as it, so it meets one cell in each direction
/// more often than two and never more, and a point meets one cell of each grid.
struct RectangleIndex::Grids {
    struct Entry {
        int rank;
        int older;
    };

    void add(const FileRectangle& rectangle, int rank)
    {
        const double extent = std::max(rectangle.xMax - rectangle.xMin, rectangle.yMax - rectangle.yMin);
        if (std::isfinite(extent)) {
            int level = 0;
            std::frexp(extent, &level);
            level = std::max(level + 1, kFinestLevel);
            const double width = std::ldexp(1.0, level);
            const auto left = cellAlong(rectangle.xMin, width), right = cellAlong(rectangle.xMax, width);
            const auto bottom = cellAlong(rectangle.yMin, width), top = cellAlong(rectangle.yMax, width);
            if (left && right && bottom && top) {
                if (!std::ranges::binary_search(levels, level))
                    levels.insert(std::ranges::upper_bound(levels, level), level);
                for (std::int64_t column = *left; column <= *right; ++column) {
                    for (std::int64_t row = *bottom; row <= *top; ++row) {
                        int& newest = cells[GridCell{level, column, row}];
                        entries.push_back({rank, newest - 1});
                        newest = static_cast<int>(entries.size());
                    }
                }
                return;
            }
        }
        elsewhere.push_back(rank);
    }

    /// Offers each rectangle whose cell holds the point, and every one that lies in no grid.
    template <typename Offer>
    void around(double x, double y, Offer offer) const
    {
        for (const int level : levels) {
            const double width = std::ldexp(1.0, level);
            const auto column = cellAlong(x, width), row = cellAlong(y, width);
            if (!column || !row)
                continue;
            const auto cell = cells.constFind(GridCell{level, *column, *row});
            if (cell == cells.cend())
                continue;
            for (int at = *cell - 1; at != -1; at = entries[at].older)
                offer(entries[at].rank);
        }
        for (const int rank : elsewhere)
            offer(rank);
    }

    std::vector<int> levels;
    /// The newest entry of each cell, counted from one; each entry leads to the one before it in its cell.
    QHash<GridCell, int> cells;
    std::vector<Entry> entries;
    std::vector<int> elsewhere;
};

RectangleIndex::RectangleIndex() = default;

RectangleIndex::~RectangleIndex() = default;

void RectangleIndex::add(const FileRectangle& rectangle)
{
    const auto rank = static_cast<int>(m_rectangles.size());
    m_rectangles.push_back(rectangle);
    m_present.push_back(!rectangle.holdsNothing());
    if (rectangle.holdsNothing())
        return;
    m_waiting.push_back(rank);
    if (m_grids)
        m_grids->add(rectangle, rank);
}

void RectangleIndex::remove(int rank)
{
    m_present[rank] = false;
    if (const auto waiting = std::ranges::find(m_waiting, rank); waiting != m_waiting.end()) {
        m_waiting.erase(waiting);
        return;
    }
    const Entry entry(toBox(m_rectangles[rank]), rank);
    for (const auto& tree : m_trees) {
        if (tree->remove(entry) > 0)
            return;
    }
}

void RectangleIndex::settle() const
{
    if (m_waiting.size() <= waitingAtMost)
        return;
    std::vector<Entry> entries;
    for (const int rank : m_waiting)
        entries.emplace_back(toBox(m_rectangles[rank]), rank);
    m_waiting.clear();
    // A tree no larger than the new one is packed again with it, so each rectangle is packed into ever larger trees,
    // a few times at most, and each tree is larger than all that follow it.
    while (!m_trees.empty() && m_trees.back()->size() <= entries.size()) {
        entries.insert(entries.end(), m_trees.back()->begin(), m_trees.back()->end());
        m_trees.pop_back();
    }
    m_trees.push_back(std::make_unique<Tree>(entries.begin(), entries.end()));
}

template <typename Predicate>
std::vector<int> RectangleIndex::meeting(const FileRectangle& area, Predicate accepts) const
{
    settle();
    const Box box = toBox(area);
    std::vector<Entry> entries;
    for (const auto& tree : m_trees)
        tree->query(bg::index::intersects(box), std::back_inserter(entries));
    std::vector<int> ranks;
    for (const auto& [found, rank] : entries) {
        if (accepts(m_rectangles[rank]))
            ranks.push_back(rank);
    }
    for (const int rank : m_waiting) {
        if (bg::intersects(toBox(m_rectangles[rank]), box) && accepts(m_rectangles[rank]))
            ranks.push_back(rank);
    }
    std::ranges::sort(ranks);
    return ranks;
}

std::vector<int> RectangleIndex::holding(const FileRectangle& inner) const
{
    // Whatever holds the rectangle holds its corner, and far fewer rectangles meet a corner.
    const FileRectangle corner(Point(inner.xMin, inner.yMin));
    if (!std::isfinite(inner.xMin) || !std::isfinite(inner.yMin))
        return meeting(corner, [&](const FileRectangle& outer) { return inner.Est_Inclus(outer); });
    if (!m_grids) {
        m_grids = std::make_unique<Grids>();
        for (int rank = 0; rank < static_cast<int>(m_rectangles.size()); ++rank) {
            if (m_present[rank])
                m_grids->add(m_rectangles[rank], rank);
        }
    }
    std::vector<int> ranks;
    m_grids->around(inner.xMin, inner.yMin, [&](int rank) {
        if (m_present[rank] && corner.Est_Inclus(m_rectangles[rank]) && inner.Est_Inclus(m_rectangles[rank]))
            ranks.push_back(rank);
    });
    std::ranges::sort(ranks);
    return ranks;
}

std::vector<int> RectangleIndex::within(const FileRectangle& outer) const
{
    return meeting(outer, [&](const FileRectangle& inner) { return inner.Est_Inclus(outer); });
}

std::vector<int> RectangleIndex::overlapping(const FileRectangle& area) const
{
    return meeting(area, [](const FileRectangle&) { return true; });
}

} // namespace OrvelSystem::Import
