#include "PlotAnalyse/RectangleIndex.h"

// Boost.Geometry itself includes a header that Boost has deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/comparable_distance.hpp>
#include <boost/geometry/algorithms/equals.hpp>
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

Box toBox(const FileRectangle& rectangle)
{
    return {{rectangle.xMin, rectangle.yMin}, {rectangle.xMax, rectangle.yMax}};
}

} // namespace

struct RectangleIndex::Tree : bg::index::rtree<Entry, bg::index::quadratic<16>> {
};

RectangleIndex::RectangleIndex() : m_tree(std::make_unique<Tree>()) {}

RectangleIndex::~RectangleIndex() = default;

void RectangleIndex::add(const FileRectangle& rectangle)
{
    if (!rectangle.holdsNothing())
        m_tree->insert(Entry(toBox(rectangle), static_cast<int>(m_rectangles.size())));
    m_rectangles.push_back(rectangle);
}

void RectangleIndex::remove(int rank)
{
    m_tree->remove(Entry(toBox(m_rectangles[rank]), rank));
}

template <typename Predicate>
std::vector<int> RectangleIndex::meeting(const FileRectangle& area, Predicate accepts) const
{
    std::vector<Entry> entries;
    m_tree->query(bg::index::intersects(toBox(area)), std::back_inserter(entries));
    std::vector<int> ranks;
    for (const auto& [box, rank] : entries) {
        if (accepts(m_rectangles[rank]))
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
