// Finds what lies at a position without looking at everything: plotted lettering gives one piece thousands of lines.
#pragma once

#include "mainstay/Point2D.h"

#include <QVarLengthArray>

#include <cstddef>
#include <map>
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
        for (const std::vector<Entry>* cell : cellsAround(position))
            for (const Entry& entry : *cell)
                if (entry.position.equals(position, m_reach) && accept(entry.id))
                    return true;
        return false;
    }

    bool contains(Point2D position) const;

private:
    struct Entry {
        Point2D position;
        std::size_t id;
    };

    using Cells = QVarLengthArray<const std::vector<Entry>*, 4>;

    double cellOf(double coordinate) const;
    Cells cellsAround(Point2D position) const;

    double m_reach;
    std::map<std::pair<double, double>, std::vector<Entry>> m_cells;
};

} // namespace OrvelSystem::Building
