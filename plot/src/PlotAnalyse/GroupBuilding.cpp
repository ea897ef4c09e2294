// Splits the cleaned graph into groups, and merges the marks and loose lines into the pieces that hold them.

#include "CourbePolyg2D/PlotTolerance.h"
#include "PlotAnalyse/GroupFaces.h"
#include "PlotAnalyse/OutlineMarks.h"
#include "PlotAnalyse/PlotAnalyse.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <set>
#include <unordered_map>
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

/// How much of the lines lies inside the ring: their length there, or for lines of no length whether they lie there.
double shareInside(const std::vector<std::vector<Point>>& lines, const std::vector<Point>& ring)
{
    double inside = 0.0;
    bool someLength = false;
    for (const std::vector<Point>& line : lines) {
        const double part = lengthInside(line, ring);
        inside += part;
        someLength = someLength || line.size() > 1;
    }
    if (inside == 0.0 && !someLength) {
        for (const std::vector<Point>& line : lines) {
            if (!line.empty() && liesWithin({line.front()}, ring))
                return 1.0;
        }
    }
    return inside;
}

/// The stretch of a link; most loose lines are whole strokes, which need no cutting.
std::vector<Point> linePointsOf(const PointCheminVoisin& link)
{
    const double from = link.Depart->Parametre;
    const double to = link.Arrivee->Parametre;
    if (std::min(from, to) == 0.0 && std::max(from, to) == 1.0) {
        const auto& points = link.stroke().points();
        return from == 0.0 ? std::vector<Point>(points.begin(), points.end())
                           : std::vector<Point>(points.rbegin(), points.rend());
    }
    return stretchOf(link);
}

/// The stretches of every line of the group.
std::vector<std::vector<Point>> linesOf(const GroupeAnalyse& group)
{
    std::vector<std::vector<Point>> lines;
    for (const auto& outline : group.Gabarits) {
        for (const PointCheminVoisin* link : *outline)
            lines.push_back(linePointsOf(*link));
    }
    for (const PointCheminVoisin* link : group.Liens)
        lines.push_back(linePointsOf(*link));
    return lines;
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
    // The groups move over in place, in order.
    for (OwningList<GroupeAnalyse> all = std::exchange(Groupes, {}); !all.Est_Vide();) {
        GroupeAnalyse& group = *all.Get_Premier();
        const FileRectangle bounds = group.Calc_Rect_Englobant(false);
        if (m_source == Source_Plot_File && group.Gabarits.Est_Vide())
            looseLines.Absorber_Premier(all);
        else if (m_source == Source_Plot_File && isPunchSized(bounds))
            marks.Absorber_Premier(all);
        else
            Groupes.Absorber_Premier(all);
    }
    GroupIndex holders(Groupes);
    // Pieces cut on a line that they share are told apart by their names, before any outline is looked for. A name
    // goes to the smallest group around it, so that a pocket's name never names a part of the front it lies in.
    for (const auto& frame : m_content->frames) {
        for (const auto& text : frame->strings) {
            if (!isName(*text))
                continue;
            const std::vector<GroupeAnalyse*> around = holders.holding(FileRectangle(text->position));
            const auto smallest = std::ranges::min_element(around, {}, [](GroupeAnalyse* group) {
                const FileRectangle bounds = group->Get_Rect_Englobant(false);
                return bounds.width() * bounds.height();
            });
            if (smallest != around.end())
                (*smallest)->namePlaces.push_back(text->position);
        }
    }
    mergeIntoHolders(std::move(marks), holders);
    mergeIntoHolders(std::move(looseLines), holders);
}

/// A group that no rectangle holds is a piece after all, and may hold the ones that follow; one that no outline takes
/// stands on its own too.
void PlotAnalyse::mergeIntoHolders(OwningList<GroupeAnalyse> minorGroups, GroupIndex& holders)
{
    OutlineHolders holderOf(holders);
    while (!minorGroups.Est_Vide()) {
        GroupeAnalyse& minor = *minorGroups.Get_Premier();
        if (GroupeAnalyse* holder = holderOf.of(minor)) {
            copyLines(minor, *holder);
            Groupes_Integres.Absorber_Premier(minorGroups);
        } else {
            holders.add(&minor);
            Groupes.Absorber_Premier(minorGroups);
        }
    }
}

const std::vector<OutlineHolders::Ring>& OutlineHolders::ringsOf(GroupeAnalyse* group)
{
    auto [found, added] = m_rings.try_emplace(group);
    if (!added)
        return found->second;
    for (const auto& outline : piecesOf(*group).pieces) {
        Ring& ring = found->second.emplace_back();
        for (const PointCheminVoisin* link : *outline) {
            for (const Point& point : stretchOf(*link)) {
                ring.points.push_back(point);
                ring.bounds.Englobe(point);
            }
        }
        ring.area = std::abs(doubleSignedArea(ring.points));
    }
    return found->second;
}

GroupeAnalyse* OutlineHolders::of(const std::vector<std::vector<Point>>& lines, const FileRectangle& bounds)
{
    return holderAmong(m_groups.holding(bounds), lines, bounds);
}

GroupeAnalyse* OutlineHolders::of(GroupeAnalyse& minor)
{
    const FileRectangle bounds = minor.Get_Rect_Englobant(false);
    const std::vector<GroupeAnalyse*> candidates = m_groups.holding(bounds);
    const std::vector<std::vector<Point>> lines = linesOf(minor);
    if (std::ranges::any_of(candidates, [this](GroupeAnalyse* candidate) { return !ringsOf(candidate).empty(); })) {
        if (GroupeAnalyse* holder = holderAmong(candidates, lines, bounds))
            return holder;
    }
    // A mark drawn across a piece's edge, such as a V notch plotted each way, reaches out of the piece's rectangle
    // while part of it lies inside the outline.
    if (!minor.Gabarits.Est_Vide() && isPunchSized(bounds))
        return holderAmong(m_groups.overlapping(bounds), lines, bounds, false);
    return nullptr;
}

GroupeAnalyse* OutlineHolders::holderAmong(const std::vector<GroupeAnalyse*>& candidates,
                                           const std::vector<std::vector<Point>>& lines, const FileRectangle& bounds,
                                           bool nearby)
{
    GroupeAnalyse* holder = nullptr;
    double most = 0.0;
    double smallest = std::numeric_limits<double>::infinity();
    for (GroupeAnalyse* candidate : candidates) {
        for (const Ring& ring : ringsOf(candidate)) {
            if (!ring.bounds.Intersection_Non_Vide(bounds))
                continue;
            const double inside = shareInside(lines, ring.points);
            if (inside > most || (inside > 0.0 && inside == most && ring.area < smallest)) {
                most = inside;
                smallest = ring.area;
                holder = candidate;
            }
        }
    }
    if (holder || !nearby)
        return holder;
    GroupeAnalyse* nearest = nullptr;
    double closest = kMarkReach;
    for (GroupeAnalyse* candidate : candidates) {
        for (const Ring& ring : ringsOf(candidate)) {
            for (const std::vector<Point>& line : lines) {
                if (const double gap = distanceToRing(line, ring.points); gap <= closest) {
                    closest = gap;
                    nearest = candidate;
                }
            }
        }
    }
    return nearest;
}

void PlotAnalyse::Integrer_Petit_Groupe()
{
    const GroupIndex holders(Groupes);
    for (const auto& detail : Petits_Groupes) {
        for (GroupeAnalyse* holder : holders.holding(detail->Get_Rect_Englobant(false)))
            holder->Details.Ajouter_Fin(detail.get());
    }
}

bool isName(const PlotString& text)
{
    return !std::ranges::all_of(text.text, [](unsigned char c) { return std::isspace(c) != 0; });
}

bool isPunchSized(const FileRectangle& bounds)
{
    return Plus_Grand_Ou_Egal_ORVEL(PlotAnalyse::Pref_Import_Punch_Max_Size, bounds.width()) &&
           Plus_Grand_Ou_Egal_ORVEL(PlotAnalyse::Pref_Import_Punch_Max_Size, bounds.height());
}

} // namespace OrvelSystem::Import
