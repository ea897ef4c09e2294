/*
 * Builds the graph around one node in stages: references are recorded and merged, Initier_Voisins
 * turns them into links, then dead ends can be cut off and far ends found, and last the active
 * links become sorted crossings. Each stage points into the one before, links at references and
 * crossings at links, so neither may change address once it is in use. The number of active links
 * is kept by hand beside the `Actif` flags and steers the walks, so the two must change together.
 */
#include "Chemin2D/PointChemin.h"

#include "ListeNonIntru/t_Trieur_Liste.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace OrvelSystem::Import {

bool PointChemin::Ajouter_Reference_En(Chemin* path, double parameter)
{
    // The path stores the address of the reference, so the reference takes its final place in the
    // list first and is taken out again if the path refuses it.
    References.Ajouter_Debut(CheminReference(path, this, parameter));
    if (path->Ajouter_Reference(&*References.begin()))
        return true;
    References.Retirer();
    return false;
}

void PointChemin::Ajouter_Reference(Chemin* path, const t_NIntListe<double>& parameters)
{
    for (const double parameter : parameters)
        Ajouter_Reference_En(path, parameter);
}

bool PointChemin::Ajouter_Reference(Chemin* path, double tolerance)
{
    ORVEL_REQUIRE(path);
    const double parameter = path->Plot_Path->Param_Unif_Point(*this, tolerance);
    return parameter != kNoParameter && Ajouter_Reference_En(path, parameter);
}

void PointChemin::Integrer(PointChemin* other, double tolerance)
{
    ORVEL_REQUIRE(other && other != this);
    other->References.Retirer_Si([&](const CheminReference& reference) {
        const bool repeats = std::ranges::any_of(References, [&](const CheminReference& own) {
            return own.Chemin == reference.Chemin && std::abs(own.Parametre - reference.Parametre) <= tolerance;
        });
        // The path has to forget the reference before the list destroys it, or it would keep a
        // dangling pointer.
        if (repeats)
            reference.Chemin->Retirer_Reference(&reference);
        return repeats;
    });
    // The others move over in place, the last first.
    for (CheminReference& reference : other->References)
        reference.Set_Point(this);
    other->References.Inverser();
    References.Absorber(std::move(other->References));
}

void PointChemin::Integrer(PointChemin* a, PointChemin* b)
{
    ORVEL_REQUIRE(a && b && References.Est_Vide());
    // Unlike the other overload, this one looks for no repeats and keeps them all.
    References.Absorber(std::move(a->References));
    References.Absorber(std::move(b->References));
    References.Inverser();
    for (CheminReference& reference : References)
        reference.Set_Point(this);
}

void PointChemin::Initier_Voisins()
{
    // The links go in last first. A node has a few of them, which a block on the stack holds.
    constexpr std::size_t kFewLinks = 8;
    std::array<std::pair<CheminReference*, CheminReference*>, kFewLinks> few;
    std::vector<std::pair<CheminReference*, CheminReference*>> many;
    std::size_t count = 0;
    for (CheminReference& owned : References) {
        CheminReference* reference = &owned;
        const Chemin* path = reference->Chemin;
        // Neighbours are looked up among the references recorded so far, so a node added to the
        // path later would be stepped over by these links.
        for (CheminReference* neighbour : {path->Avoir_Voisin_0(reference), path->Avoir_Voisin_1(reference)}) {
            if (!neighbour)
                continue;
            // At the ninth link the eight on the stack are copied over. `count` then goes on to 9,
            // so this happens only once.
            if (count == kFewLinks)
                many.assign(few.begin(), few.end());
            if (count < kFewLinks)
                few[count] = {reference, neighbour};
            else
                many.emplace_back(reference, neighbour);
            ++count;
        }
    }
    const std::span<const std::pair<CheminReference*, CheminReference*>> links =
        count <= kFewLinks ? std::span(few.data(), count) : std::span(many.data(), many.size());
    std::vector<PointCheminVoisin> earlier;
    // Links from an earlier call are copied in behind the new ones and change address, so pointers
    // to them no longer hold.
    if (!Voisins.empty())
        earlier.swap(Voisins);
    Voisins.reserve(earlier.size() + links.size());
    for (auto link = links.rbegin(); link != links.rend(); ++link)
        Voisins.emplace_back(link->first, link->second);
    Voisins.insert(Voisins.end(), earlier.begin(), earlier.end());
    Nb_Voisins_Actifs = static_cast<int>(Voisins.size());
    Libre = true;
}

void PointChemin::Set_Nb_Voisins_Actifs(int count)
{
    ORVEL_REQUIRE(count >= 0 && count <= static_cast<int>(Voisins.size()));
    Nb_Voisins_Actifs = count;
}

PointCheminVoisin* PointChemin::firstActiveLink()
{
    const auto found = std::ranges::find_if(Voisins, &PointCheminVoisin::Actif);
    return found == Voisins.end() ? nullptr : &*found;
}

PointCheminVoisin* PointChemin::Suivant(const PointCheminVoisin* arrival)
{
    ORVEL_REQUIRE(arrival);
    PointCheminVoisin* next = nullptr;
    // The inverse of `arrival` would lead straight back, so it is passed over. Exactly one other
    // active link must remain: a second one, as at a junction, fails the check in the loop, and a
    // dead end fails the one after it.
    for (PointCheminVoisin& link : Voisins) {
        if (link.Actif && !link.isInverseOf(*arrival)) {
            ORVEL_REQUIRE(!next);
            next = &link;
        }
    }
    ORVEL_REQUIRE(next);
    return next;
}

PointCheminVoisin* PointChemin::Assigner_Extremite(CheminReference* farEnd, CheminReference* start,
                                                   CheminReference* end)
{
    // The temporary link only describes the step. Its stored inverse is looked up at the node of
    // `end`, which must be this one.
    PointCheminVoisin* back = PointCheminVoisin(start, end).Avoir_Inverse();
    ORVEL_REQUIRE(farEnd && back->node() == this);
    back->Extremite = farEnd;
    return back;
}

PointCheminVoisin* PointChemin::connectEnds(PointCheminVoisin& link, bool deactivateRun)
{
    // One walk serves both ends. For a run A-B-C that starts at A, the link A-B gets the reference
    // at C, and the link C-B gets the one at A. The last step, B-C, is what leads to C-B.
    CheminReference* lastStart = nullptr;
    link.Extremite = link.Calculer_Une_Extremite(lastStart, deactivateRun);
    return link.Extremite->Point_Chemin->Assigner_Extremite(link.Depart, lastStart, link.Extremite);
}

void PointChemin::Etablir_Extremites()
{
    for (PointCheminVoisin& link : Voisins) {
        // A run already walked from its other end has its far end here too, and is not walked
        // again.
        if (!link.Extremite)
            connectEnds(link, false);
    }
}

CheminReference* PointChemin::Reduire_Cul_De_Sac()
{
    ORVEL_REQUIRE(Nb_Voisins_Actifs == 1);
    PointCheminVoisin& link = *firstActiveLink();
    // The walk deactivates the links after the first and sets the counts of the nodes between to
    // 0. The first link and the counts at both ends are left to the lines below. A joint with 3
    // active links drops to 2 and is no longer a junction.
    PointChemin* joint = connectEnds(link, true)->node();
    link.Actif = link.Avoir_Inverse()->Actif = false;
    Set_Nb_Voisins_Actifs(0);
    joint->Set_Nb_Voisins_Actifs(joint->Nb_Voisins_Actifs - 1);
    return link.Extremite;
}

void PointChemin::Collecte_Branches_Mortes(const PointChemin* from, LinkQueue& looseLines)
{
    ORVEL_REQUIRE(from);
    Libre = false;
    for (PointCheminVoisin& link : Voisins) {
        // A loose line has a link at both of its nodes, so it counts as queued when either of them
        // is.
        if (link.Actif || link.farNode() == from || looseLines.hasSeen(&link) ||
            looseLines.hasSeen(link.Avoir_Inverse()))
            continue;
        looseLines.push(&link);
        if (link.farNode()->Voisins.size() == 1)
            link.farNode()->Libre = false;
    }
}

void PointChemin::Calculer_Carrefours()
{
    t_NIntListe_Indicee<PointCarrefour> crossings;
    for (PointCheminVoisin& link : Voisins) {
        if (link.Actif)
            crossings.Ajouter_Fin(PointCarrefour(&link));
    }
    // Get_Carrefour_Suivant finds its way by binary search, which needs the crossings in ascending
    // order.
    t_Trieur_Liste<PointCarrefour, double> sorter(&crossings);
    sorter.Calcule_Valeurs_Tri([](const PointCarrefour& crossing) { return crossing.Angle; });
    sorter.Trie_Liste_Ascendant();
    Carrefours.Absorber(std::move(crossings));
}

PointCarrefour* PointChemin::Get_Carrefour(const PointCheminVoisin* link)
{
    ORVEL_REQUIRE(link);
    const auto found = std::ranges::find(Carrefours, link, &PointCarrefour::Get_Voisin);
    return found == Carrefours.end() ? nullptr : &*found;
}

PointCarrefour* PointChemin::Get_Carrefour_Suivant(double sequence)
{
    if (Carrefours.Est_Vide())
        return nullptr;
    // The search leaves out the last crossing, so a number above all others yields that one and
    // not the end iterator.
    const auto last = std::prev(Carrefours.end());
    const auto firstFrom = [&](double key) {
        return std::ranges::lower_bound(Carrefours.begin(), last, key, {}, &PointCarrefour::Angle);
    };
    const auto base = firstFrom(std::floor(sequence));

    // A node at 0.6 of path 3 with neighbours at 0.2 and 1 has the crossings -3.4 and 3.8. A walk
    // from 0.2 arrives with 3.4 and goes on by 3.8; a walk from 1 arrives with -3.8 and goes on by
    // -3.4.
    auto way = firstFrom(sequence);
    // Goes round once at most, so the loop ends even when every crossing has been travelled.
    for (int tried = 1; way->Parcouru && tried < Carrefours.Get_Nb_Elements(); ++tried)
        way = way == last ? Carrefours.begin() : std::next(way);

    // If the way found is on another path or runs in the other sense, the first crossing from the
    // floor of `sequence` on is preferred, as long as it is untravelled.
    const bool leavesThePath = std::floor(way->Angle) != std::floor(base->Angle);
    return leavesThePath && !base->Parcouru ? &*base : &*way;
}

void PointChemin::Collecte_Voisins_Non_Parcourus(LinkQueue& ways) const
{
    for (const PointCarrefour& crossing : Carrefours) {
        if (!crossing.Parcouru)
            ways.push(crossing.Get_Voisin());
    }
}

bool PointChemin::operator==(const PointChemin& other) const
{
    return References == other.References && Voisins == other.Voisins && Carrefours == other.Carrefours &&
           Nb_Voisins_Actifs == other.Nb_Voisins_Actifs && Libre == other.Libre && Visite == other.Visite;
}

} // namespace OrvelSystem::Import
