// Knows which size each copy of a piece stands for, and turns the places of one point in the copies into its offsets.
#pragma once

#include "mainstay/Point2D.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace OrvelSystem::Building {

class SizeCopies
{
public:
    SizeCopies(std::vector<std::string> sizeList, std::string sampleSize);

    /// Counts the next copy; of two in one size the later holds. False when its size is not in the list.
    bool add(const std::string& sizeName);

    /// The position among the copies of the one in the sample size.
    std::optional<std::size_t> sample() const { return m_sample; }

    /// The copy that stands for a size of the list, by its position there; nothing for a size without a copy.
    std::optional<std::size_t> copyOf(std::size_t size) const { return m_copyOfSize.at(size); }
    std::size_t sizeCount() const { return m_sizeList.size(); }

    struct Grading {
        /// One for each size of the list; a size without a copy follows the sizes drawn beside it.
        std::vector<Point2D> offsets;
        bool moves = false;
    };

    /// There must be a sample copy. `placeOfCopy` holds the point's place in each copy, in the order they were added.
    Grading measure(std::span<const Point2D> placeOfCopy) const;
    Grading measure(const std::function<Point2D(std::size_t copy)>& placeIn) const;

private:
    std::vector<std::string> m_sizeList;
    std::string m_sampleSize;
    std::vector<std::optional<std::size_t>> m_copyOfSize;
    std::optional<std::size_t> m_sample;
    std::size_t m_count = 0;
};

} // namespace OrvelSystem::Building
