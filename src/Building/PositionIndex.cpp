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
    if (!position.isFinite())
        return;
    const Cell cell = cellOf(position);
    if (m_entries.size() < kFewEntries) {
        m_entries.push_back({position, id, newestIn(cell)});
        return;
    }
    if (m_cells.isEmpty()) {
        for (std::size_t at = 0; at < m_entries.size(); ++at)
            m_cells.insert(cellOf(m_entries[at].position), static_cast<int>(at) + 1);
    }
    int& newest = m_cells[cell];
    m_entries.push_back({position, id, newest - 1});
    newest = static_cast<int>(m_entries.size());
}

int PositionIndex::newestIn(Cell cell) const
{
    if (!m_cells.isEmpty())
        return m_cells.value(cell, 0) - 1;
    for (auto at = static_cast<int>(m_entries.size()) - 1; at >= 0; --at)
        if (cellOf(m_entries[at].position) == cell)
            return at;
    return kNoEntry;
}

bool PositionIndex::contains(Point2D position) const
{
    return find(position, [](std::size_t) { return true; });
}

double PositionIndex::cellOf(double coordinate) const
{
    // Round coordinates fall in the middle of a cell, where a search needs no other.
    return std::floor(coordinate / std::max(kSmallestCell, 4.0 * m_reach) + 0.5);
}

PositionIndex::Cells PositionIndex::cellsAround(Point2D position) const
{
    Cells cells;
    if (!position.isFinite())
        return cells;
    // A cell is wider than the square of reach, so the square's corners touch every cell that it covers.
    const auto cellsAlong = [this](double coordinate) {
        QVarLengthArray<double, 2> along{cellOf(coordinate - m_reach)};
        if (const double next = cellOf(coordinate + m_reach); next != along.front())
            along.push_back(next);
        return along;
    };
    for (const double column : cellsAlong(position.x))
        for (const double row : cellsAlong(position.y))
            cells.push_back(newestIn({column, row}));
    return cells;
}

} // namespace OrvelSystem::Building
