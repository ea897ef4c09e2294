/*
 * Keeps the rectangles of outlines and groups, and finds loose lines and groups by them.
 * Rectangles build upwards, from links to outlines to groups, and each level keeps its last
 * result. Readers that pass `false` get that kept value, so it has to be computed again after the
 * links change and before outlines are compared or groups are indexed.
 */
#include "PlotAnalyse/GroupeAnalyse.h"

#include <algorithm>

namespace OrvelSystem::Import {

namespace {

FileRectangle boundsOf(const t_NIntListe<PointCheminVoisin*>& links)
{
    FileRectangle bounds;
    for (const PointCheminVoisin* link : links)
        bounds.Englobe(link->bounds());
    return bounds;
}

} // namespace

bool GabaritAnalyse::isClosed() const
{
    return !Est_Vide() && Get_Dernier()->farNode() == Get_Premier()->node();
}

FileRectangle GabaritAnalyse::Calc_Rect_Englobant() const
{
    return m_bounds = boundsOf(*this);
}

FileRectangle GabaritAnalyse::Get_Rect_Englobant(bool recompute) const
{
    return recompute ? Calc_Rect_Englobant() : m_bounds;
}

bool operator==(const GabaritAnalyse& a, const GabaritAnalyse& b)
{
    // Cheap tests first. The rectangles are the kept ones, so an outdated one makes opposite walks
    // compare unequal.
    if (a.Est_Vide() || a.Get_Nb_Elements() != b.Get_Nb_Elements() ||
        a.Get_Rect_Englobant(false) != b.Get_Rect_Englobant(false))
        return false;
    // The walks may start at different links, so b is entered at the inverse of a's first link and
    // followed backwards, wrapping from head to tail. With a = 1 2 3 and b = 1' 3' 2', it reads
    // 1', 2', 3'.
    auto back = b.Chercher(a.Get_Premier()->Avoir_Inverse());
    for (const PointCheminVoisin* link : a) {
        if (!back || !link->isInverseOf(*back.Valeur()))
            return false;
        back = back == b.Get_Tete() ? b.Get_Queue() : b.Get_Precedent(back);
    }
    return true;
}

void LooseLines::offerWithin(const FileRectangle& area, const std::function<bool(PointCheminVoisin*)>& take)
{
    if (Est_Vide())
        return;
    // Built on first use; a change to the list drops it, so `take` must not alter the list itself.
    if (!m_index) {
        m_index = std::make_unique<RectangleIndex>();
        m_byRank.clear();
        for (auto line = Get_Tete(); line; line = Get_Suivant(line)) {
            m_index->add(line.Valeur()->stroke().Get_Rect_Englobant());
            m_byRank.push_back(line);
        }
    }
    for (const int rank : m_index->within(area)) {
        if (take(m_byRank[rank].Valeur())) {
            m_index->remove(rank);
            eraseIndexed(m_byRank[rank]);
        }
    }
}

FileRectangle GroupeAnalyse::Calc_Rect_Englobant(bool recomputeOutlines)
{
    m_bounds = boundsOf(Liens);
    for (const auto& outline : Gabarits)
        m_bounds.Englobe(outline->Get_Rect_Englobant(recomputeOutlines));
    return m_bounds;
}

FileRectangle GroupeAnalyse::Get_Rect_Englobant(bool recompute)
{
    return recompute ? Calc_Rect_Englobant(true) : m_bounds;
}

void GroupeAnalyse::Get_Reperes(const Point* point, t_NIntListe<Point*>* marks) const
{
    for (Point* mark : Reperes) {
        if (mark->equals(*point))
            marks->Ajouter_Fin(mark);
    }
}

void GroupeAnalyse::Ajouter_Repere_Au_Besoin(const PointChemin* node, Point* point)
{
    // Three links with two active leave one inactive, so the point is kept, by pointer only.
    if (static_cast<int>(node->Voisins.size()) > node->Nb_Voisins_Actifs)
        Reperes.Ajouter_Debut(point);
}

GroupIndex::GroupIndex(const OwningList<GroupeAnalyse>& groups)
{
    for (const auto& group : groups)
        add(group.get());
}

void GroupIndex::add(GroupeAnalyse* group)
{
    // Both containers grow in step, so a rank found among the rectangles is also the group's
    // position here.
    m_groups.push_back(group);
    m_rectangles.add(group->Get_Rect_Englobant(false));
}

std::vector<GroupeAnalyse*> GroupIndex::holding(const FileRectangle& inner) const
{
    std::vector<GroupeAnalyse*> groups;
    for (const int rank : m_rectangles.holding(inner))
        groups.push_back(m_groups[rank]);
    return groups;
}

std::vector<GroupeAnalyse*> GroupIndex::overlapping(const FileRectangle& area) const
{
    std::vector<GroupeAnalyse*> groups;
    for (const int rank : m_rectangles.overlapping(area))
        groups.push_back(m_groups[rank]);
    return groups;
}

} // namespace OrvelSystem::Import
