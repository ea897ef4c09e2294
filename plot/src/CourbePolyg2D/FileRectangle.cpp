/*
 * Keeps bounds that grow as points and rectangles are added, and compares them. A flag marks a
 * rectangle that holds nothing; `Englobe` and `Inclut_Point` heed it, while the other tests look
 * at the bounds alone.
 */
#include "CourbePolyg2D/FileRectangle.h"

#include "CourbePolyg2D/PlotTolerance.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace OrvelSystem::Import {

FileRectangle::FileRectangle(double left, double right, double bottom, double top)
    : Rectangle(left, right, bottom, top), m_holdsNothing(false)
{}

FileRectangle::FileRectangle(const Point& point) : FileRectangle(point.x, point.x, point.y, point.y) {}

FileRectangle::FileRectangle(const Rectangle& bounds) : Rectangle(bounds), m_holdsNothing(false) {}

bool FileRectangle::Est_Vide() const
{
    return std::max({std::abs(xMin), std::abs(xMax), std::abs(yMin), std::abs(yMax)}) <= kEpsilon;
}

bool FileRectangle::Intersection_Non_Vide(const FileRectangle& other) const
{
    return other.xMin <= xMax && xMin <= other.xMax && other.yMin <= yMax && yMin <= other.yMax;
}

bool FileRectangle::Est_Inclus(const FileRectangle& other) const
{
    return other.xMin <= xMin && xMax <= other.xMax && other.yMin <= yMin && yMax <= other.yMax;
}

bool FileRectangle::Inclut_Point(const Point& point) const
{
    return !m_holdsNothing && FileRectangle(point).Est_Inclus(*this);
}

void FileRectangle::Englobe(const Point& point)
{
    Englobe(FileRectangle(point));
}

void FileRectangle::Englobe(const FileRectangle& other)
{
    // The first real content replaces the meaningless bounds instead of being merged with them.
    // Copying `other` also copies its flag, so nothing plus nothing still holds nothing.
    if (m_holdsNothing)
        *this = other;
    else if (!other.m_holdsNothing)
        setRect(std::min(xMin, other.xMin), std::max(xMax, other.xMax), std::min(yMin, other.yMin),
                std::max(yMax, other.yMax));
}

bool ByBounds::operator()(const Rectangle& a, const Rectangle& b) const
{
    // Compares bound by bound without a tolerance, because near-equality is not transitive and
    // would break the ordering that a set relies on.
    return std::tie(a.xMin, a.xMax, a.yMin, a.yMax) < std::tie(b.xMin, b.xMax, b.yMin, b.yMax);
}

} // namespace OrvelSystem::Import
