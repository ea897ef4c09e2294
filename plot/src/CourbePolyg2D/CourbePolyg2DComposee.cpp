/*
 * Measures and searches a chain of curves by asking its pieces in order. A point search yields the
 * index of the first piece that contains the point, and the parameter is then built from the
 * lengths of the pieces before it. No sums are stored here, so lengths are added up again on each
 * call.
 */
#include "CourbePolyg2D/CourbePolyg2DComposee.h"

namespace OrvelSystem::Import {

CourbePolyg2DComposee::CourbePolyg2DComposee(t_Tableau<CourbePolyg> pieces) : m_pieces(std::move(pieces)) {}

Point CourbePolyg2DComposee::X(double) const
{
    ORVEL_FAIL();
}

Point CourbePolyg2DComposee::L(double) const
{
    ORVEL_FAIL();
}

Point CourbePolyg2DComposee::U(double) const
{
    ORVEL_FAIL();
}

double CourbePolyg2DComposee::lengthOfFirst(int count) const
{
    double length = 0;
    for (int index = 0; index < count; ++index)
        length += m_pieces[index].Longueur();
    return length;
}

double CourbePolyg2DComposee::Longueur() const
{
    return lengthOfFirst(static_cast<int>(m_pieces.size()));
}

int CourbePolyg2DComposee::Cherche_Ind_Sous_Courbe(const Point& point, double tolerance) const
{
    for (int index = 0; index < std::ssize(m_pieces); ++index) {
        if (m_pieces[index].Contient_Point(point, tolerance))
            return index;
    }
    return -1;
}

bool CourbePolyg2DComposee::Contient_Point(const Point& point, double tolerance) const
{
    return Cherche_Ind_Sous_Courbe(point, tolerance) >= 0;
}

double CourbePolyg2DComposee::Param_Unif_Point(const Point& point, double tolerance) const
{
    const int index = Cherche_Ind_Sous_Courbe(point, tolerance);
    if (index < 0)
        return kNoParameter;
    const CourbePolyg& piece = m_pieces[index];
    // Arc length up to the point over the total: with pieces of length 2 and 6, halfway along the
    // second gives (2 + 6 * 0.5) / 8 = 0.625.
    return (lengthOfFirst(index) + piece.Longueur() * piece.Param_Unif_Point(point, tolerance)) / Longueur();
}

} // namespace OrvelSystem::Import
