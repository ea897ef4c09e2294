#pragma once

#include "ListeNonIntru/t_NIntListe.h"
#include "PlotFileRead/PlotPath.h"

#include <vector>

namespace OrvelSystem::Import {

class Chemin;
class PointChemin;

/// A path reference: says that a node lies on a path at a uniform parameter. It belongs to its node.
struct CheminReference {
    CheminReference(Import::Chemin* path, PointChemin* node, double parameter);

    /// Names another node; the caller moves the reference between the nodes' lists.
    void Set_Point(PointChemin* node);

    bool operator==(const CheminReference&) const = default;

    Import::Chemin* Chemin;
    PointChemin* Point_Chemin;
    double Parametre;
};

/// A path of the graph: one plotted stroke, and the places on it where nodes lie.
class Chemin
{
public:
    /// The stroke needs two points; `number` is its place in reading order.
    Chemin(const PlotPath* stroke, int number);

    /// Records a reference. False when it is of another path, or when its parameter is taken.
    bool Ajouter_Reference(CheminReference* reference);
    /// Forgets a reference, if it is recorded.
    void Retirer_Reference(const CheminReference* reference);
    /// The reference at a parameter, or null.
    CheminReference* Reference_Correspondante(double t) const;
    /// The node at the position or, failing that, at the parameter; null when there is neither.
    PointChemin* Point_Correspondant(Point2D position, double t) const;

    /// The nearest reference towards the start (0) or the end (1) of the path, or null.
    CheminReference* Avoir_Voisin_0(const CheminReference* reference) const;
    CheminReference* Avoir_Voisin_1(const CheminReference* reference) const;

    bool operator==(const Chemin&) const = default;

    const PlotPath* Plot_Path;
    std::vector<CheminReference*> References; ///< Newest first. A path has few, so they are kept side by side.
    int Numero;
};

} // namespace OrvelSystem::Import
