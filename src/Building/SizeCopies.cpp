#include "Building/SizeCopies.h"

#include "Building/VertexGrading.h"

#include <algorithm>
#include <map>
#include <utility>

namespace OrvelSystem::Building {

SizeCopies::SizeCopies(std::vector<std::string> sizeList, std::string sampleSize)
    : m_sizeList(std::move(sizeList)), m_sampleSize(std::move(sampleSize)), m_copyOfSize(m_sizeList.size())
{}

bool SizeCopies::add(const std::string& sizeName)
{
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
    std::vector<std::optional<Point2D>> drawn;
    drawn.reserve(m_copyOfSize.size());
    for (const std::optional<std::size_t>& copy : m_copyOfSize)
        drawn.push_back(copy ? std::optional(placeIn(*copy)) : std::nullopt);
    const Point2D sample = placeIn(*m_sample);

    // A size that the file does not draw is not the sample size: the point grades there as it does between the sizes
    // drawn nearest on either side, or on past the last two drawn on one side.
    const auto nearestDrawn = [&](std::size_t size, int way) {
        std::vector<std::size_t> found;
        for (auto k = static_cast<std::ptrdiff_t>(size) + way;
             k >= 0 && k < static_cast<std::ptrdiff_t>(drawn.size()) && found.size() < 2; k += way)
            if (drawn[static_cast<std::size_t>(k)])
                found.push_back(static_cast<std::size_t>(k));
        return found;
    };
    const auto along = [&](std::size_t from, std::size_t to, std::size_t size) {
        const double share = (static_cast<double>(size) - static_cast<double>(from)) /
                             (static_cast<double>(to) - static_cast<double>(from));
        return *drawn[from] + (*drawn[to] - *drawn[from]) * share;
    };
    const auto placeOf = [&](std::size_t size) {
        if (drawn[size])
            return *drawn[size];
        const std::vector<std::size_t> below = nearestDrawn(size, -1);
        const std::vector<std::size_t> above = nearestDrawn(size, 1);
        if (!below.empty() && !above.empty())
            return along(below.front(), above.front(), size);
        if (const std::vector<std::size_t>& side = below.empty() ? above : below; side.size() == 2)
            return along(side[1], side[0], size);
        return sample;
    };

    std::map<int, Point2D> places;
    for (std::size_t size = 0; size < drawn.size(); ++size)
        places[static_cast<int>(size)] = placeOf(size);
    Grading result;
    result.moves = setGradingPoint(places, sample, result.offsets);
    return result;
}

} // namespace OrvelSystem::Building
