// Nothing is deleted here: what cannot be part of an outline becomes inactive, and later a loose line.

#include "PlotAnalyse/GroupFaces.h"
#include "PlotAnalyse/PlotAnalyse.h"

#include <cmath>

namespace OrvelSystem::Import {

namespace {

/// Slit notches are up to an inch deep (cm).
constexpr double kLongestSlit = 2.55;

bool isStraight(const PointCheminVoisin& link, double chord)
{
    return link.stroke().Longueur() * std::abs(link.Depart->Parametre - link.Arrivee->Parametre) == chord;
}

} // namespace

void PlotAnalyse::Prepare_Graphe()
{
    for (PointChemin* node : Points_Chemin)
        node->Initier_Voisins();
    for (PointChemin* node : Points_Chemin) {
        Elimine_Aller_Retour(node);
        eliminateSlits(node);
    }
}

/// A slit drawn out and back in one stroke leaves a node and comes back to it along itself. Where it hangs from other
/// lines it encloses nothing, and is a loose line.
void PlotAnalyse::eliminateSlits(PointChemin* root)
{
    for (PointCheminVoisin& link : root->Voisins) {
        if (root->isJunction() && link.Actif && link.farNode() == root && enclosesNothing(stretchOf(link)))
            link.deactivate();
    }
}

/// A slit is drawn to its tip and back, which makes a cycle. Without one of the two strokes it is a dead end.
void PlotAnalyse::Elimine_Aller_Retour(PointChemin* tip)
{
    if (tip->Voisins.size() != 2)
        return;
    const PointCheminVoisin& forth = tip->Voisins.front();
    PointCheminVoisin& back = tip->Voisins.back();
    const PointChemin* root = forth.farNode();
    if (back.farNode() != root || root->Voisins.size() < 4)
        return;
    const double depth = Distance(*tip, *root);
    if (depth < kLongestSlit && isStraight(forth, depth) && isStraight(back, depth))
        back.deactivate();
}

void PlotAnalyse::Traiter_Branches_Mortes()
{
    // A branch is pruned up to a junction, which keeps at least two links, or up to another dead end, which keeps none.
    // Pruning therefore makes no new dead end, and one pass is enough.
    for (PointChemin* node : Points_Chemin) {
        if (node->Nb_Voisins_Actifs == 1)
            node->Reduire_Cul_De_Sac();
    }
    for (PointChemin* node : Points_Chemin)
        ORVEL_REQUIRE(node->Nb_Voisins_Actifs != 1);
}

void PlotAnalyse::Traiter_Noeuds()
{
    for (PointChemin* node : Points_Chemin) {
        if (node->isJunction()) {
            node->Etablir_Extremites();
            node->Calculer_Carrefours();
        }
    }
}

} // namespace OrvelSystem::Import
