/*
 * Gives the default answers of a curve, measures how far two curves lie apart, and presents a
 * window of a curve or a pair of curves as one curve without copying points. The window and the
 * pair hold plain pointers and pass questions on to the curves beneath. The split of a pair is
 * worked out once, at construction, so the lengths must not change afterwards.
 */
#include "CourbePolyg2D/Courbe2D.h"

#include <algorithm>

namespace OrvelSystem::Import {

Point Courbe2D::X(double) const
{
    return {};
}

Point Courbe2D::Vect_Tangent(double) const
{
    return {};
}

double Courbe2D::Param_Unif_Point(const Point&, double) const
{
    return kNoParameter;
}

double Courbe2D::Ecart_Max(const Courbe2D& other) const
{
    constexpr int kSteps = 20;
    double gap = 0;
    // Takes 21 samples, 0.05 apart, with both ends included.
    for (int step = 0; step <= kSteps; ++step) {
        const double u = step * (1.0 / kSteps);
        gap = std::max(gap, Distance(other.U(u), U(u)));
    }
    return gap;
}

Courbe2DImage::Courbe2DImage(const Courbe2D* base, double a, double b) : m_base(base), m_a(a), m_b(b) {}

Point Courbe2DImage::X(double t) const
{
    return m_base->X(m_a + (m_b - m_a) * t);
}

Point Courbe2DImage::L(double s) const
{
    return m_base->L(s + m_a);
}

Point Courbe2DImage::U(double u) const
{
    // A window may run backwards: from 0.8 to 0.2, u 0.25 asks the base for 0.65.
    return m_base->U(m_a + (m_b - m_a) * u);
}

double Courbe2DImage::Longueur() const
{
    return m_base->Longueur();
}

bool Courbe2DImage::Contient_Point(const Point& point, double tolerance) const
{
    return m_base->Contient_Point(point, tolerance);
}

Courbe2DColle::Courbe2DColle(const Courbe2D* first, const Courbe2D* second)
    : m_first(first), m_second(second), m_split(first->Longueur() / (first->Longueur() + second->Longueur()))
{}

Point Courbe2DColle::L(double) const
{
    return {};
}

Point Courbe2DColle::U(double u) const
{
    // With lengths 3 and 1 the split is 0.75, and u 0.9 falls at 0.6 of the second curve. With a
    // split of 1, u 1 would divide 0 by 0 there, so the first curve answers.
    const bool secondHasNoLength = m_split == 1;
    if (u < m_split || secondHasNoLength)
        return m_first->U(u / m_split);
    return m_second->U((u - m_split) / (1 - m_split));
}

double Courbe2DColle::Longueur() const
{
    return m_first->Longueur() + m_second->Longueur();
}

bool Courbe2DColle::Contient_Point(const Point& point, double tolerance) const
{
    return m_first->Contient_Point(point, tolerance) || m_second->Contient_Point(point, tolerance);
}

} // namespace OrvelSystem::Import
