#pragma once

#include "SharedGeometry.h"

namespace OrvelSystem::Import {

/// What `Param_Unif_Point` answers for a point that is not on the curve.
inline constexpr double kNoParameter = -1.0;

/// A plane curve. The arc length s runs from its start in centimetres; the uniform parameter u is s as a fraction
/// of the whole length.
class Courbe2D
{
public:
    virtual ~Courbe2D() = default;

    /// The point at a parameter of the curve's own choosing; the origin where it has none.
    virtual Point X(double t) const;
    /// The point at arc length s.
    virtual Point L(double s) const = 0;
    /// The point at uniform parameter u.
    virtual Point U(double u) const = 0;
    /// The length.
    virtual double Longueur() const = 0;
    /// The unit tangent at u; a null vector where it is not known.
    virtual Point Vect_Tangent(double u) const;
    /// Whether the curve passes through the point.
    virtual bool Contient_Point(const Point& point, double tolerance) const = 0;
    /// The uniform parameter at which it does, or `kNoParameter`.
    virtual double Param_Unif_Point(const Point& point, double tolerance) const;

    /// The largest gap between the two curves, sampled at the same uniform parameters.
    double Ecart_Max(const Courbe2D& other) const;

protected:
    Courbe2D() = default;
    Courbe2D(const Courbe2D&) = default;
    Courbe2D& operator=(const Courbe2D&) = default;
};

/// The window [a, b] of another curve, which must outlive it. Its length is that of the whole curve.
class Courbe2DImage : public Courbe2D
{
public:
    Courbe2DImage(const Courbe2D* base, double a, double b);

    Point X(double t) const override;
    Point L(double s) const override;
    Point U(double u) const override;
    double Longueur() const override;
    bool Contient_Point(const Point& point, double tolerance) const override;

private:
    const Courbe2D* m_base;
    double m_a;
    double m_b;
};

/// Two curves glued end to end; both must outlive it. It is evaluated by uniform parameter only.
class Courbe2DColle : public Courbe2D
{
public:
    Courbe2DColle(const Courbe2D* first, const Courbe2D* second);

    Point L(double s) const override;
    Point U(double u) const override;
    double Longueur() const override;
    bool Contient_Point(const Point& point, double tolerance) const override;

private:
    const Courbe2D* m_first;
    const Courbe2D* m_second;
    double m_split; ///< The first curve's share of the length.
};

} // namespace OrvelSystem::Import
