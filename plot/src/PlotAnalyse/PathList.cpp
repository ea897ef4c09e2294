/*
 * Holds paths and finds those that a stroke may meet by the positions of their vertices. Appending
 * only stores a path; the next search files its vertices under its rank, which is its slot in
 * m_paths. Taking one path out leaves its slot null, so the ranks already filed stay right and
 * readers must skip nulls.
 */
#include "PlotAnalyse/PathList.h"

#include <algorithm>
#include <functional>

namespace OrvelSystem::Import {

namespace {

bool isEnd(const PlotPath& stroke, int index)
{
    return index == 0 || index == stroke.Nb_Points() - 1;
}

// The callback refers to the caller's vector and must not outlive it. A rank may be collected more
// than once, as when a closed path has both ends there.
auto collectInto(std::vector<std::size_t>& ranks)
{
    return [&ranks](std::size_t rank) {
        ranks.push_back(rank);
        return false;
    };
}

} // namespace

PathList::PathList(double tolerance) : m_tolerance(tolerance), m_ends(tolerance), m_innerVertices(tolerance) {}

void PathList::append(std::unique_ptr<Chemin> path)
{
    m_paths.push_back(std::move(path));
    // Counts the paths still held, not the slots.
    ++m_count;
}

void PathList::append(OwningList<Chemin> paths)
{
    for (auto& path : paths)
        append(std::move(path));
}

OwningList<Chemin> PathList::takeAll()
{
    OwningList<Chemin> paths;
    for (auto& path : m_paths) {
        if (path)
            paths.Ajouter_Fin(std::move(path));
    }
    *this = PathList(m_tolerance);
    return paths;
}

// Put off until a search needs it: a cut file's piece is often one stroke, which nothing is ever compared with.
void PathList::indexNewPaths()
{
    for (; m_indexed < m_paths.size(); ++m_indexed) {
        const PlotPath& stroke = *m_paths[m_indexed]->Plot_Path;
        for (int index = 0; index < stroke.Nb_Points(); ++index)
            (isEnd(stroke, index) ? m_ends : m_innerVertices).insert(stroke[index], m_indexed);
    }
}

std::unique_ptr<Chemin> PathList::Path_Existant(const PlotPath& stroke)
{
    indexNewPaths();
    std::vector<std::size_t> ranks;
    m_ends.find(stroke[0], collectInto(ranks));
    // Lowest rank first, so that of several equal paths the earliest appended is taken.
    std::ranges::sort(ranks);
    for (const std::size_t rank : ranks) {
        if (m_paths[rank] && *m_paths[rank]->Plot_Path == stroke) {
            --m_count;
            return std::move(m_paths[rank]);
        }
    }
    return nullptr;
}

std::vector<Chemin*> PathList::touching(const PlotPath& stroke)
{
    if (isEmpty())
        return {};
    indexNewPaths();
    std::vector<std::size_t> ranks;
    for (int index = 0; index < stroke.Nb_Points(); ++index) {
        m_ends.find(stroke[index], collectInto(ranks));
        // Inner vertices are searched for the stroke's ends alone; two inner vertices that
        // coincide do not make a path touching.
        if (isEnd(stroke, index))
            m_innerVertices.find(stroke[index], collectInto(ranks));
    }
    std::ranges::sort(ranks, std::greater());
    // Needs the sort before it: ranks 2, 5, 2 become 5, 2, 2 and then 5, 2.
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());

    std::vector<Chemin*> paths;
    for (const std::size_t rank : ranks) {
        if (m_paths[rank])
            paths.push_back(m_paths[rank].get());
    }
    return paths;
}

} // namespace OrvelSystem::Import
