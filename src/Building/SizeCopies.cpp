/*
 * Turns the places of one point in the drawn copies of a piece into a grading offset for each size
 * of the list. Copies are first registered one by one with add, which ties their running number to
 * a size; measure then reads the places by that number, fills in sizes without a copy from drawn
 * ones, and leaves the offsets to setGradingPlaces.
 */
#include "Building/SizeCopies.h"

#include "Building/VertexGrading.h"

#include <algorithm>
#include <array>
#include <utility>

namespace OrvelSystem::Building {

SizeCopies::SizeCopies(std::vector<std::string> sizeList, std::string sampleSize)
    : m_sizeList(std::move(sizeList)), m_sampleSize(std::move(sampleSize)), m_copyOfSize(m_sizeList.size())
{}

bool SizeCopies::add(const std::string& sizeName)
{
    // A copy in an unlisted size uses up a number too, which keeps the numbers in step with the
    // places given to measure.
    const std::size_t copy = m_count++;
    if (sizeName == m_sampleSize)
        m_sample = copy;
    const auto size = std::ranges::find(m_sizeList, sizeName);
    if (size == m_sizeList.end())
        return false;
    m_copyOfSize[static_cast<std::size_t>(size - m_sizeList.begin())] = copy;
    return true;
}

SizeCopies::Grading SizeCopies::measure(const std::function<Point2D(std::size_t)>& placeIn) const
{
    // Only the copies that stand for a size, and the sample, are asked for their place.
    std::vector<Point2D> places(m_count);
    for (const std::optional<std::size_t>& copy : m_copyOfSize)
        if (copy)
            places[*copy] = placeIn(*copy);
    // The sample size need not be in the list, in which case the loop above has not asked for its
    // place.
    places[*m_sample] = placeIn(*m_sample);
    return measure(places);
}

SizeCopies::Grading SizeCopies::measure(std::span<const Point2D> placeOfCopy) const
{
    const Point2D sample = placeOfCopy[*m_sample];
    const auto drawn = [&](std::size_t size) { return m_copyOfSize[size].has_value(); };
    const auto drawnAt = [&](std::size_t size) { return placeOfCopy[*m_copyOfSize[size]]; };

    // A size that the file does not draw is not the sample size: the point grades there as it does between the sizes
    // drawn nearest on either side, or on past the last two drawn on one side.
    struct Nearest {
        std::array<std::size_t, 2> sizes{};
        std::size_t count = 0;
    };
    const auto nearestDrawn = [&](std::size_t size, int way) {
        Nearest found;
        for (auto k = static_cast<std::ptrdiff_t>(size) + way;
             k >= 0 && k < static_cast<std::ptrdiff_t>(m_copyOfSize.size()) && found.count < 2; k += way)
            if (drawn(static_cast<std::size_t>(k)))
                found.sizes[found.count++] = static_cast<std::size_t>(k);
        return found;
    };
    const auto along = [&](std::size_t from, std::size_t to, std::size_t size) {
        // Converted before subtracting, because unsigned differences would wrap when `to` or
        // `size` is below `from`. Size 1 between sizes 0 and 3 gets a share of 1/3.
        const double share = (static_cast<double>(size) - static_cast<double>(from)) /
                             (static_cast<double>(to) - static_cast<double>(from));
        return drawnAt(from) + (drawnAt(to) - drawnAt(from)) * share;
    };
    const auto placeOf = [&](std::size_t size) {
        if (drawn(size))
            return drawnAt(size);
        const Nearest below = nearestDrawn(size, -1);
        const Nearest above = nearestDrawn(size, 1);
        if (below.count > 0 && above.count > 0)
            return along(below.sizes[0], above.sizes[0], size);
        // The line runs from the farther size through the nearer one and on. With size 0 at x = 10
        // and size 1 at x = 12, size 2 has share 2 and lands at x = 14.
        if (const Nearest& side = below.count == 0 ? above : below; side.count == 2)
            return along(side.sizes[1], side.sizes[0], size);
        // A single drawn size on one side gives no direction to follow, so the point stays at the
        // sample's place.
        return sample;
    };

    std::vector<Point2D> places;
    places.reserve(m_copyOfSize.size());
    for (std::size_t size = 0; size < m_copyOfSize.size(); ++size)
        places.push_back(placeOf(size));
    Grading result;
    result.offsets.reserve(places.size());
    result.moves = setGradingPlaces(places, sample, result.offsets);
    return result;
}

} // namespace OrvelSystem::Building
