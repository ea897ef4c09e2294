// Finds what lies at a position without looking at everything: plotted lettering gives one piece thousands of lines.
#pragma once

#include "mainstay/Point2D.h"

#include <QHash>
#include <QVarLengthArray>

#include <cstddef>
#include <utility>
#include <vector>

namespace OrvelSystem::Building {

class PositionIndex
{
public:
    /// Positions are found when they differ by at most `reach` in x and in y.
    explicit PositionIndex(double reach);

    void insert(Point2D position, std::size_t id);

    /// Offers the ids within reach, in no particular order, until `accept` takes one.
    template <typename Accept>
    bool find(Point2D position, Accept accept) const
    {
        for (const int newest : cellsAround(position))
            for (int at = newest; at != kNoEntry; at = m_entries[at].older)
                if (m_entries[at].position.equals(position, m_reach) && accept(m_entries[at].id))
                    return true;
        return false;
    }

    bool contains(Point2D position) const;

private:
    static constexpr int kNoEntry = -1;

    /// The entries of a cell form a chain, so that a marker's many cells need no memory block each.
    struct Entry {
        Point2D position;
        std::size_t id;
        int older;
    };

    /// A cell is known by its newest entry.
    using Cells = QVarLengthArray<int, 4>;

    double cellOf(double coordinate) const;
    Cells cellsAround(Point2D position) const;

    double m_reach;
    std::vector<Entry> m_entries;
    QHash<std::pair<double, double>, int> m_cells;
};

} // namespace OrvelSystem::Building
