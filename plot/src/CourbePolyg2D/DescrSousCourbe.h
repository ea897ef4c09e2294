#pragma once

#include "CourbePolyg2D/CourbePolyg.h"

namespace OrvelSystem::Import {

enum class e_Orientation { Avant = 0, Arriere = 1 };

/// A stretch of a polygonal curve, described without copying it. It runs from vertex `first` to vertex `last`,
/// forwards or backwards, and may pass over the end of the vertex array.
class DescrSousCourbe
{
public:
    /// As `first`, asks for the whole of a closed curve.
    static constexpr int kWholeCurve = -2;
    static constexpr int kNoVertex = -1;

    DescrSousCourbe(const CourbePolyg* curve, int first, int last, e_Orientation orientation);

    int first() const { return m_first; }
    e_Orientation orientation() const { return m_orientation; }
    bool isWhole() const { return m_whole; }
    /// Whether the stretch passes over the end of the vertex array.
    bool wraps() const;

    int Nb_Points() const;
    /// Whether a vertex belongs to the stretch.
    bool Est_Element(int index) const;
    /// Whether vertex i comes before vertex j along the stretch; every vertex comes before `kNoVertex`.
    bool Precede(int i, int j) const;
    /// The stretch as a curve of its own.
    CourbePolyg Courbe_Physique() const;

    /// Where the stretches end takes no part.
    bool operator==(const DescrSousCourbe& other) const;

private:
    bool isIndex(int index) const;
    /// An index counted in the direction of the walk, so that one rule serves both directions.
    int along(int index) const { return m_orientation == e_Orientation::Avant ? index : -index; }

    const CourbePolyg* m_curve;
    bool m_whole;
    int m_first;
    int m_last;
    e_Orientation m_orientation;
};

} // namespace OrvelSystem::Import
