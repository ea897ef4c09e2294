/*
 * Walks along the links of the graph, finds the counterpart of a link at its far node, and numbers
 * links so that those of one path and sense sort together. Links are matched by the addresses of
 * their references, and inverses are looked up at the far node, so that node must have built its
 * links first.
 */
#include "Chemin2D/PointCheminVoisin.h"

#include "Chemin2D/PointChemin.h"

namespace OrvelSystem::Import {

PointCheminVoisin::PointCheminVoisin(CheminReference* start, CheminReference* end) : Depart(start), Arrivee(end)
{
    ORVEL_REQUIRE(start && end && start != end && start->Chemin == end->Chemin);
}

bool PointCheminVoisin::isInverseOf(const PointCheminVoisin& other) const
{
    return Depart == other.Arrivee && Arrivee == other.Depart;
}

PointCheminVoisin* PointCheminVoisin::Avoir_Inverse() const
{
    for (PointCheminVoisin& link : farNode()->Voisins) {
        if (link.isInverseOf(*this))
            return &link;
    }
    ORVEL_FAIL();
}

void PointCheminVoisin::deactivate()
{
    // Both counts go down on every call, so the link must still be active.
    for (PointCheminVoisin* link : {this, Avoir_Inverse()}) {
        link->Actif = false;
        link->node()->Set_Nb_Voisins_Actifs(link->node()->Nb_Voisins_Actifs - 1);
    }
}

double PointCheminVoisin::Avoir_Sequence_Num() const
{
    // On path 3 the link from 0.2 to 0.6 gets 3.4 and its inverse -3.4, with the floors 3 and -4.
    const double sequence = Depart->Chemin->Numero + (Depart->Parametre + Arrivee->Parametre) / 2;
    return Depart->Parametre < Arrivee->Parametre ? sequence : -sequence;
}

CheminReference* PointCheminVoisin::Calculer_Une_Extremite(CheminReference*& lastStart, bool deactivateRun)
{
    PointCheminVoisin* link = this;
    // The comparison with the start node ends the walk on a closed loop.
    for (PointChemin* passed = farNode(); passed->Nb_Voisins_Actifs == 2 && passed != node();
         passed = link->farNode()) {
        passed->Libre = false;
        // The onward link must be found before it is deactivated, for `Suivant` accepts active
        // links only.
        link = passed->Suivant(link);
        if (deactivateRun) {
            passed->Set_Nb_Voisins_Actifs(0);
            link->Actif = link->Avoir_Inverse()->Actif = false;
        }
    }
    lastStart = link->Depart;
    return link->Arrivee;
}

PointCarrefour::PointCarrefour(PointCheminVoisin* link) : m_link(link)
{
    ORVEL_REQUIRE(link);
    Angle = Calcule_Angle();
}

} // namespace OrvelSystem::Import
