// Splits the cleaned graph into groups, and merges the marks and loose lines into the pieces that hold them.

#include "CourbePolyg2D/PlotTolerance.h"
#include "PlotAnalyse/PlotAnalyse.h"

#include <memory>
#include <set>
#include <utility>

namespace OrvelSystem::Import {

namespace {

/// Clears the visit marks of the nodes that the links start from.
void Libere_Visite(const t_NIntListe<PointCheminVoisin*>& links)
{
    for (const PointCheminVoisin* link : links)
        link->node()->Visite = false;
}

/// Takes the cycle that closes at `node` off the end of the outline being walked.
std::unique_ptr<GabaritAnalyse> Separe_Cycle_Et_Libere_Visite(const PointChemin* node, GabaritAnalyse& walked)
{
    auto cycle = std::make_unique<GabaritAnalyse>();
    PointCheminVoisin* link = nullptr;
    do {
        const bool found = walked.Pop_Dernier(link);
        ORVEL_REQUIRE(found);
        cycle->Ajouter_Debut(link);
    } while (link->node() != node);
    Libere_Visite(*cycle);
    return cycle;
}

/// Gathers one group: everything that is connected to a node.
class GroupWalk
{
public:
    static std::unique_ptr<GroupeAnalyse> Amasser_Groupe(PointChemin* start);

private:
    void walkOutlines(PointChemin* start);
    void walkOutline(PointCheminVoisin* first);
    PointCheminVoisin* linkAfter(const PointCheminVoisin* link);
    void gatherLooseLines();

    std::unique_ptr<GroupeAnalyse> m_group = std::make_unique<GroupeAnalyse>();
    std::set<Rectangle, ByBounds> m_outlineBounds;
    LinkQueue m_starts;
    LinkQueue m_looseLines;
};

std::unique_ptr<GroupeAnalyse> GroupWalk::Amasser_Groupe(PointChemin* start)
{
    GroupWalk walk;
    if (start->Nb_Voisins_Actifs > 0)
        walk.walkOutlines(start);
    else if (!start->Voisins.empty())
        walk.m_looseLines.push(&start->Voisins.front());
    walk.gatherLooseLines();
    return std::move(walk.m_group);
}

void GroupWalk::walkOutlines(PointChemin* start)
{
    if (!start->isJunction()) {
        walkOutline(start->firstActiveLink());
        return;
    }
    m_starts.push(start->firstActiveLink());
    while (PointCheminVoisin* first = m_starts.pop()) {
        if (std::exchange(first->node()->Get_Carrefour(first)->Parcouru, true))
            continue;
        first->node()->Collecte_Voisins_Non_Parcourus(m_starts);
        walkOutline(first);
    }
}

void GroupWalk::walkOutline(PointCheminVoisin* first)
{
    auto outline = std::make_unique<GabaritAnalyse>();
    PointCheminVoisin* link = first;
    do {
        PointChemin* node = link->node();
        ORVEL_REQUIRE(link->Actif && node->Nb_Voisins_Actifs >= 2);
        node->Collecte_Branches_Mortes(link->farNode(), m_looseLines);
        if (node->Visite) {
            auto cycle = Separe_Cycle_Et_Libere_Visite(node, *outline);
            m_outlineBounds.insert(cycle->Calc_Rect_Englobant());
            m_group->Gabarits.Ajouter_Fin(std::move(cycle));
        }
        node->Visite = true;
        outline->Ajouter_Fin(link);
        link = linkAfter(link);
    } while (link && link != first);

    // Between junctions every link is walked both ways, so most outlines turn up twice.
    Libere_Visite(*outline);
    if (m_outlineBounds.insert(outline->Calc_Rect_Englobant()).second)
        m_group->Gabarits.Ajouter_Fin(std::move(outline));
}

/// Null at a junction that has no way out left.
PointCheminVoisin* GroupWalk::linkAfter(const PointCheminVoisin* link)
{
    PointChemin* node = link->farNode();
    if (!node->isJunction())
        return node->Suivant(link);
    node->Collecte_Voisins_Non_Parcourus(m_starts);
    PointCarrefour* way = node->Get_Carrefour_Suivant(link->Avoir_Sequence_Num());
    ORVEL_REQUIRE(way);
    return std::exchange(way->Parcouru, true) ? nullptr : way->Get_Voisin();
}

void GroupWalk::gatherLooseLines()
{
    while (PointCheminVoisin* line = m_looseLines.pop()) {
        line->node()->Collecte_Branches_Mortes(line->farNode(), m_looseLines);
        line->farNode()->Collecte_Branches_Mortes(line->node(), m_looseLines);
        m_group->Liens.Ajouter_Fin(line);
    }
}

bool isMarkSized(const FileRectangle& bounds)
{
    return Plus_Grand_Ou_Egal_ORVEL(PlotAnalyse::Pref_Import_Punch_Max_Size, bounds.width()) &&
           Plus_Grand_Ou_Egal_ORVEL(PlotAnalyse::Pref_Import_Punch_Max_Size, bounds.height());
}

/// Makes every line of `minor` a loose line of `holder`.
void copyLines(const GroupeAnalyse& minor, GroupeAnalyse& holder)
{
    for (const auto& outline : minor.Gabarits) {
        for (PointCheminVoisin* link : *outline)
            holder.Liens.Ajouter_Fin(link);
    }
    for (PointCheminVoisin* link : minor.Liens)
        holder.Liens.Ajouter_Fin(link);
}

} // namespace

void PlotAnalyse::Generer_Groupe()
{
    // Junctions first, then plain loops, then the lines that hang from neither. No node is left with one active link.
    for (const int fewestLinks : {3, 2, 0}) {
        for (PointChemin* node : Points_Chemin) {
            if (node->Libre && node->Nb_Voisins_Actifs >= fewestLinks)
                Groupes.Ajouter_Fin(GroupWalk::Amasser_Groupe(node));
        }
    }
}

void PlotAnalyse::Identifier_Petit_Groupe()
{
    OwningList<GroupeAnalyse> marks;
    OwningList<GroupeAnalyse> looseLines;
    for (auto& group : std::exchange(Groupes, {})) {
        const FileRectangle bounds = group->Calc_Rect_Englobant(false);
        if (m_source == Source_Plot_File && group->Gabarits.Est_Vide())
            looseLines.Ajouter_Fin(std::move(group));
        else if (m_source == Source_Plot_File && isMarkSized(bounds))
            marks.Ajouter_Fin(std::move(group));
        else
            Groupes.Ajouter_Fin(std::move(group));
    }
    GroupIndex holders(Groupes);
    mergeIntoHolders(std::move(marks), holders);
    mergeIntoHolders(std::move(looseLines), holders);
}

/// A group that nothing holds is a piece after all, and may hold the ones that follow. Of the groups that hold one, the
/// tightest takes it: a piece whose lines reach out past its edge holds its neighbour's rectangle too.
void PlotAnalyse::mergeIntoHolders(OwningList<GroupeAnalyse> minorGroups, GroupIndex& holders)
{
    const auto area = [](GroupeAnalyse* group) {
        const FileRectangle bounds = group->Get_Rect_Englobant(false);
        return (bounds.xMax - bounds.xMin) * (bounds.yMax - bounds.yMin);
    };
    for (auto& minor : minorGroups) {
        if (const auto found = holders.holding(minor->Get_Rect_Englobant(false)); found.empty()) {
            holders.add(minor.get());
            Groupes.Ajouter_Fin(std::move(minor));
        } else {
            copyLines(*minor, **std::ranges::min_element(found, {}, area));
            Groupes_Integres.Ajouter_Fin(std::move(minor));
        }
    }
}

void PlotAnalyse::Integrer_Petit_Groupe()
{
    const GroupIndex holders(Groupes);
    for (const auto& detail : Petits_Groupes) {
        for (GroupeAnalyse* holder : holders.holding(detail->Get_Rect_Englobant(false)))
            holder->Details.Ajouter_Fin(detail.get());
    }
}

} // namespace OrvelSystem::Import
