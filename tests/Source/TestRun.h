// A run that owns its points.
#pragma once

#include "Source/Run.h"
#include "support/Patterns.h"

#include <vector>

namespace OrvelSystem::Geometry {

class TestRun
{
public:
    TestRun(std::initializer_list<Point> list) : points(list) { link(); }
    /// `count` points of a shape, at equal steps of its parameter from 0 to 1.
    template <typename Shape>
    TestRun(int count, const Shape& shape)
    {
        for (int i = 0; i < count; ++i)
            points.emplace_back(shape(i / (count - 1.0)));
        link();
    }
    TestRun(const TestRun& other) : points(other.points) { link(); }
    TestRun& operator=(const TestRun&) = delete;

    operator PointRun() const { return m_run; }
    double length() const { return Longueur_Du_Chemin(m_run); }
    /// The first and last index of a stretch of this run.
    std::pair<int, int> boundsOf(PointRun part) const
    {
        return {part.front() - points.data(), part.back() - points.data()};
    }

    std::vector<Point> points;

private:
    void link()
    {
        for (Point& point : points)
            m_run.push_back(&point);
    }

    std::vector<Point*> m_run;
};

using Testing::isAt;

} // namespace OrvelSystem::Geometry
