#pragma once

#include "Chemin2D/LinkQueue.h"
#include "Chemin2D/PointCheminVoisin.h"

#include <vector>

namespace OrvelSystem::Import {

/// A node of the graph: a place where strokes end or meet. It first collects its path references, then builds its
/// links from them, and last, if it is a junction, its crossings.
class PointChemin : public Point2D
{
public:
    explicit PointChemin(Point2D position) : Point2D(position) {}

    // References

    /// Records the node on the path at a parameter; false when the path has a reference there already.
    bool Ajouter_Reference_En(Chemin* path, double parameter);
    void Ajouter_Reference(Chemin* path, const t_NIntListe<double>& parameters);
    /// The same at the first vertex of the path within `tolerance` of the node; false too when there is none.
    bool Ajouter_Reference(Chemin* path, double tolerance);

    /// Takes over the references of another node, less those that repeat one of its own: the same path, and a
    /// parameter within `tolerance`.
    void Integrer(PointChemin* other, double tolerance);
    /// Takes over all references of two nodes; this one must have none yet.
    void Integrer(PointChemin* a, PointChemin* b);

    // Links

    /// Builds the links, once all references of all paths are recorded.
    void Initier_Voisins();
    void Set_Nb_Voisins_Actifs(int count);
    bool isJunction() const { return Nb_Voisins_Actifs > 2; }
    /// Null when no link is active.
    PointCheminVoisin* firstActiveLink();
    /// The one active link by which a walk goes on after `arrival`.
    PointCheminVoisin* Suivant(const PointCheminVoisin* arrival);

    // Far ends and dead branches

    /// Gives `farEnd` to the link that runs back along the step from `start` to `end`, and returns that link.
    PointCheminVoisin* Assigner_Extremite(CheminReference* farEnd, CheminReference* start, CheminReference* end);
    /// Finds the far end of every link that has none yet.
    void Etablir_Extremites();
    /// Deactivates the branch that dead-ends here, and returns the reference where it joined the graph.
    CheminReference* Reduire_Cul_De_Sac();
    /// Queues the inactive links that do not lead to `from`, unless they were queued in either direction.
    void Collecte_Branches_Mortes(const PointChemin* from, LinkQueue& looseLines);

    // Crossings

    /// Makes a crossing of every active link, and sorts them.
    void Calculer_Carrefours();
    /// The crossing of a link, or null.
    PointCarrefour* Get_Carrefour(const PointCheminVoisin* link);
    /// The way out for a walk that arrives with this sequence number: on along the same path where that is possible.
    /// The crossing is one already travelled only when all are; it is null when there are none.
    PointCarrefour* Get_Carrefour_Suivant(double sequence);
    /// Queues the ways out that no walk has taken.
    void Collecte_Voisins_Non_Parcourus(LinkQueue& ways) const;

    /// The position takes no part.
    bool operator==(const PointChemin& other) const;

    t_NIntListe<CheminReference> References; ///< Held in place, for the paths and links point at them.
    std::vector<PointCheminVoisin> Voisins;  ///< The links, newest first. Built at once, so they stay in place.
    t_NIntListeCirc<PointCarrefour> Carrefours;
    int Nb_Voisins_Actifs = 0;
    bool Libre = true;   ///< May still start a group.
    bool Visite = false; ///< Passed by the walk under way.

private:
    /// Gives both ends of the run that starts with `link` their far ends, and returns the link back at the other end.
    static PointCheminVoisin* connectEnds(PointCheminVoisin& link, bool deactivateRun);
};

} // namespace OrvelSystem::Import
