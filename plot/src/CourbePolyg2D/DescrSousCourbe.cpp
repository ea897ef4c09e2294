/*
 * Answers questions about a stretch from its two end indices alone, and copies points only in
 * `Courbe_Physique`, which walks the stretch with an iterator. Backward stretches have their
 * indices negated, so the same comparisons serve both directions. Equal ends mean either the whole
 * curve or an empty stretch, and `m_whole` tells which.
 */
#include "CourbePolyg2D/DescrSousCourbe.h"

#include "CourbePolyg2D/IterCourbePolyg.h"

namespace OrvelSystem::Import {

// `m_whole` must be declared before the two indices, since their initialisers read it.
DescrSousCourbe::DescrSousCourbe(const CourbePolyg* curve, int first, int last, e_Orientation orientation)
    : m_curve(curve), m_whole(first == kWholeCurve && curve && !curve->Est_Ouverte()), m_first(m_whole ? 0 : first),
      m_last(m_whole ? 0 : last), m_orientation(orientation)
{}

bool DescrSousCourbe::wraps() const
{
    return along(m_first) > along(m_last);
}

bool DescrSousCourbe::isIndex(int index) const
{
    return index >= 0 && index <= m_curve->Nb_Points();
}

int DescrSousCourbe::Nb_Points() const
{
    if (m_first == m_last)
        return m_whole ? m_curve->Nb_Points() : 0;
    // On 5 vertices, forwards from 3 to 1 wraps and gives 1 - 3 + 1 + 5 = 4 vertices: 3, 4, 0, 1.
    return along(m_last) - along(m_first) + 1 + (wraps() ? m_curve->Nb_Points() : 0);
}

bool DescrSousCourbe::Est_Element(int index) const
{
    if (!isIndex(m_first) || !isIndex(m_last) || !isIndex(index))
        return false;
    if (m_first == m_last)
        return m_whole;
    const bool fromFirst = along(index) >= along(m_first);
    const bool upToLast = along(index) <= along(m_last);
    return wraps() ? fromFirst || upToLast : fromFirst && upToLast;
}

bool DescrSousCourbe::Precede(int i, int j) const
{
    if (i == kNoVertex || j == kNoVertex)
        return i != kNoVertex;
    if (!isIndex(i) || !isIndex(j))
        return false;
    if (m_first == m_last)
        return m_whole && i < j;
    const bool inOrder = along(i) < along(j);
    if (!wraps())
        return inOrder;
    const bool jAfterWrap = along(j) <= along(m_last);
    // If i lies before the wrap, j may follow it directly or lie after the wrap; if i lies after
    // it, j must too.
    return along(i) >= along(m_first) ? inOrder || jAfterWrap : inOrder && jAfterWrap;
}

CourbePolyg DescrSousCourbe::Courbe_Physique() const
{
    t_Tableau<Point> points;
    IterPointsCourbePolyg walk(m_curve);
    walk.Debut(*this);
    for (Point point; walk.Point_Suivant(point);)
        points.push_back(point);
    return {std::move(points), !m_whole};
}

bool DescrSousCourbe::operator==(const DescrSousCourbe& other) const
{
    return m_curve == other.m_curve && m_whole == other.m_whole && m_first == other.m_first &&
           m_orientation == other.m_orientation;
}

} // namespace OrvelSystem::Import
