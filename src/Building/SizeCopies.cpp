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
    std::map<int, Point2D> places;
    for (int size = 0; const std::optional<std::size_t>& copy : m_copyOfSize)
        places[size++] = placeIn(copy.value_or(*m_sample));
    Grading result;
    result.moves = setGradingPoint(places, placeIn(*m_sample), result.offsets);
    return result;
}

} // namespace OrvelSystem::Building
