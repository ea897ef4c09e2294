/*
 * Gathers the points between a `Begin` and its `End` into one stroke; a cut file has a second
 * list, so a cut and a pen line can be under way together.
 */
#include "PlotFileRead/PathMaker.h"

namespace OrvelSystem::Import {

void PathMaker::begin(t_Tableau<Point>& points, const Point& point)
{
    ORVEL_REQUIRE(points.empty());
    points.push_back(point);
}

void PathMaker::Begin(const Point& point)
{
    begin(m_points, point);
}

void PathMaker::MoveTo(const Point& point)
{
    ORVEL_REQUIRE(!m_points.empty());
    // `stillAtItsStart` and the null from `end` rely on repeats not counting.
    if (!point.equals(m_points.back()))
        m_points.push_back(point);
}

std::unique_ptr<PlotPath> PathMaker::End(short, bool)
{
    return end<PlotPath>(m_points);
}

void PathMakerCutFile::Begin(const Point& point)
{
    begin(m_penPoints, point);
}

void PathMakerCutFile::MoveTo(const Point& point)
{
    m_penPoints.push_back(point);
}

std::unique_ptr<PlotPath> PathMakerCutFile::End(short piece, bool outline)
{
    return end<CutPath>(outline ? points() : m_penPoints, piece);
}

} // namespace OrvelSystem::Import
