#pragma once

#include "Chemin2D/Chemin.h"

namespace OrvelSystem::Import {

/// A link of the graph: the step from one node to the next along one path. The node at its start holds it, and the
/// node at its end holds its inverse. Both are active, or neither; an inactive link is a loose line.
class PointCheminVoisin
{
public:
    PointCheminVoisin(CheminReference* start, CheminReference* end);

    PointChemin* node() const { return Depart->Point_Chemin; }
    PointChemin* farNode() const { return Arrivee->Point_Chemin; }
    const PlotPath& stroke() const { return *Depart->Chemin->Plot_Path; }
    /// The rectangle of the link's stretch of its stroke, without the far end.
    FileRectangle bounds() const { return stroke().Rect_Englobant(Depart->Parametre, Arrivee->Parametre); }

    bool isInverseOf(const PointCheminVoisin& other) const;
    PointCheminVoisin* Avoir_Inverse() const;
    /// Makes the link and its inverse inactive, and counts that at both nodes.
    void deactivate();

    /// The path's number plus the link's mean parameter, negated when the link runs against its path. It grows in the
    /// direction of travel, and its floor is the same for all links of one path and one sense.
    double Avoir_Sequence_Num() const;

    /// Follows the link through nodes of two active links, which are no longer free afterwards, up to another kind of
    /// node or back to the start. Returns the reference there, and gives the start of the last step in `lastStart`.
    /// With `deactivateRun`, the links after this one become inactive.
    CheminReference* Calculer_Une_Extremite(CheminReference*& lastStart, bool deactivateRun);

    bool operator==(const PointCheminVoisin& other) const { return Arrivee == other.Arrivee; }

    CheminReference* Depart;
    CheminReference* Arrivee;
    CheminReference* Extremite = nullptr; ///< The far end of the run that starts with this link, once known.
    bool Actif = true;
};

/// A crossing: one way out of a junction.
class PointCarrefour
{
public:
    explicit PointCarrefour(PointCheminVoisin* link);

    PointCheminVoisin* Get_Voisin() const { return m_link; }
    double Calcule_Angle() const { return m_link->Avoir_Sequence_Num(); }

    bool operator==(const PointCarrefour&) const = default;

    double Angle = 0;      ///< What the crossings are sorted by: the link's sequence number, not an angle.
    bool Parcouru = false; ///< Whether a walk has left this way.

private:
    PointCheminVoisin* m_link;
};

} // namespace OrvelSystem::Import
