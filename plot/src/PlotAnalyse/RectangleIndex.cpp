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

#include <algorithm>
#include <iterator>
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

RectangleIndex::RectangleIndex() = default;

RectangleIndex::~RectangleIndex() = default;

void RectangleIndex::add(const FileRectangle& rectangle)
{
    if (!rectangle.holdsNothing())
        m_waiting.push_back(static_cast<int>(m_rectangles.size()));
    m_rectangles.push_back(rectangle);
}

void RectangleIndex::remove(int rank)
{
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
    return meeting(corner, [&](const FileRectangle& outer) { return inner.Est_Inclus(outer); });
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
