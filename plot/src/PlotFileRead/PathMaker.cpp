#include "PlotFileRead/PathMaker.h"

namespace OrvelSystem::Import {

void PathMaker::begin(t_NIntListe<Point>& points, const Point& point)
{
    ORVEL_REQUIRE(points.Est_Vide());
    points.Ajouter_Fin(point);
}

void PathMaker::Begin(const Point& point)
{
    begin(m_points, point);
}

void PathMaker::MoveTo(const Point& point)
{
    if (!point.equals(m_points.Get_Dernier()))
        m_points.Ajouter_Fin(point);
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
    m_penPoints.Ajouter_Fin(point);
}

std::unique_ptr<PlotPath> PathMakerCutFile::End(short piece, bool outline)
{
    return end<CutPath>(outline ? points() : m_penPoints, piece);
}

} // namespace OrvelSystem::Import
