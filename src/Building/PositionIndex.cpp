#include "Building/PositionIndex.h"

#include <algorithm>
#include <cmath>

namespace OrvelSystem::Building {

namespace {

/// Fine enough to part the strokes of small letters, and far coarser than the rounding of a coordinate.
constexpr double kSmallestCell = 0.01;

} // namespace

PositionIndex::PositionIndex(double reach) : m_reach(reach) {}

void PositionIndex::insert(Point2D position, std::size_t id)
{
    if (position.isFinite())
        m_cells[{cellOf(position.x), cellOf(position.y)}].push_back({position, id});
}

bool PositionIndex::contains(Point2D position) const
{
    return find(position, [](std::size_t) { return true; });
}

double PositionIndex::cellOf(double coordinate) const
{
    return std::floor(coordinate / std::max(kSmallestCell, 4.0 * m_reach));
}

PositionIndex::Cells PositionIndex::cellsAround(Point2D position) const
{
    Cells cells;
    if (!position.isFinite())
        return cells;
    // A cell is wider than the square of reach, so the square's corners touch every cell that it covers.
    for (const double x : {position.x - m_reach, position.x + m_reach}) {
        for (const double y : {position.y - m_reach, position.y + m_reach}) {
            const auto cell = m_cells.find({cellOf(x), cellOf(y)});
            if (cell != m_cells.end() && !cells.contains(&cell->second))
                cells.push_back(&cell->second);
        }
    }
    return cells;
}

} // namespace OrvelSystem::Building
