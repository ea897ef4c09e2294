#pragma once

#include "CourbePolyg2D/CourbePolyg.h"

namespace OrvelSystem::Import {

/// Several polygonal curves taken one after the other. It can be measured and searched, but not evaluated:
/// `X`, `L` and `U` throw `AssertionError`.
class CourbePolyg2DComposee : public Courbe2D
{
public:
    explicit CourbePolyg2DComposee(t_Tableau<CourbePolyg> pieces);

    Point X(double t) const override;
    Point L(double s) const override;
    Point U(double u) const override;
    double Longueur() const override;
    bool Contient_Point(const Point& point, double tolerance) const override;
    double Param_Unif_Point(const Point& point, double tolerance) const override;

    /// The index of the first piece that passes through the point, or -1.
    int Cherche_Ind_Sous_Courbe(const Point& point, double tolerance) const;

private:
    double lengthOfFirst(int count) const;

    t_Tableau<CourbePolyg> m_pieces;
};

} // namespace OrvelSystem::Import
