/*
 * Steps an index around a curve, wrapping at the period, and counts down the items left to
 * deliver. `Debut` sets both from a stretch, and the `Suivant` methods turn each index into a
 * vertex or segment.
 */
#include "CourbePolyg2D/IterCourbePolyg.h"

#include <algorithm>

namespace OrvelSystem::Import {

void IterCourbePolyg::Avance_Indice_Iter(int steps)
{
    // A negative count is taken as 0. Skipping leaves the number of items still to be delivered
    // unchanged.
    moveBy(std::max(steps, 0) * m_step);
}

void IterCourbePolyg::Recule_Indice_Iter(int steps)
{
    moveBy(-std::max(steps, 0) * m_step);
}

void IterCourbePolyg::start(int index, int items, int period, e_Orientation orientation)
{
    m_step = orientation == e_Orientation::Avant ? 1 : -1;
    m_period = period;
    m_remaining = period > 0 ? items : 0;
    m_index = 0;
    // Needs the new period, which wraps a start such as -1 into range.
    moveBy(index);
}

std::optional<int> IterCourbePolyg::nextIndex()
{
    if (m_remaining < 1)
        return std::nullopt;
    --m_remaining;
    const int index = m_index;
    Avance_Indice_Iter();
    return index;
}

void IterCourbePolyg::moveBy(int steps)
{
    // The remainder of a negative number is not positive, so the period is added: -1 of 5 becomes
    // 4.
    if (m_period > 0)
        m_index = ((m_index + steps) % m_period + m_period) % m_period;
}

void IterPointsCourbePolyg::Debut()
{
    start(0, curve().Nb_Points(), curve().Nb_Points(), e_Orientation::Avant);
}

void IterPointsCourbePolyg::Debut(const DescrSousCourbe& stretch)
{
    start(stretch.first(), stretch.Nb_Points(), curve().Nb_Points(), stretch.orientation());
}

bool IterPointsCourbePolyg::Point_Suivant(Point& point)
{
    const auto index = nextIndex();
    if (index)
        point = curve()[*index];
    return index.has_value();
}

void IterSegmentsCourbePolyg::Debut(const DescrSousCourbe& stretch)
{
    // Walking back from vertex i, the first segment is i - 1, the one that ends there.
    const int first = stretch.first() - (stretch.orientation() == e_Orientation::Arriere ? 1 : 0);
    start(first, stretch.Nb_Points() - (stretch.isWhole() ? 0 : 1), curve().Nb_Segments(), stretch.orientation());
}

bool IterSegmentsCourbePolyg::Segment_Suivant(Segment& segment)
{
    const auto index = nextIndex();
    if (index)
        segment = curve().segment(*index);
    return index.has_value();
}

} // namespace OrvelSystem::Import
