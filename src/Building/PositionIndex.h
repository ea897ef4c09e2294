// Finds what lies at a position without looking at everything: plotted lettering gives one piece thousands of lines.
#pragma once

#include "mainstay/Point2D.h"

#include <QHash>
#include <QVarLengthArray>

#include <bit>
#include <cstddef>
#include <cstdint>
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
        if (m_entries.empty())
            return false;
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
    struct Cell {
        double column;
        double row;

        bool operator==(const Cell&) const = default;

        /// Mixes the bits of the two whole numbers, which are cheaper to hash than numbers in general.
        friend std::size_t qHash(const Cell& cell, std::size_t seed) noexcept
        {
            const auto bitsOf = [](double value) { return std::bit_cast<std::uint64_t>(value + 0.0); };
            std::uint64_t mixed = bitsOf(cell.column) * 0x9E3779B97F4A7C15ULL ^ bitsOf(cell.row) ^ seed;
            mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
            mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
            return static_cast<std::size_t>(mixed ^ (mixed >> 31));
        }
    };

    /// So few entries are looked through rather than hashed: most lines of a piece, and most pieces of a marker, give
    /// an index only one or two.
    static constexpr std::size_t kFewEntries = 8;

    double cellOf(double coordinate) const;
    Cell cellOf(Point2D position) const { return {cellOf(position.x), cellOf(position.y)}; }
    int newestIn(Cell cell) const;
    Cells cellsAround(Point2D position) const;

    double m_reach;
    std::vector<Entry> m_entries;
    /// The newest entry of each cell, counted from one. Empty while the entries are few.
    QHash<Cell, int> m_cells;
};

} // namespace OrvelSystem::Building
