#pragma once

#include "CourbePolyg2D/Courbe2D.h"
#include "CourbePolyg2D/FileRectangle.h"
#include "ListeNonIntru/t_NIntListe.h"
#include "ListeNonIntru/t_Tableau.h"

#include <utility>
#include <vector>

namespace OrvelSystem::Import {

enum class e_Ouverture_Courbe { Fermee = 0, Ouverte = 1 };

/// A polygonal curve, open or closed: what a plotter stroke is to the analysis. Segment i runs from vertex i to the
/// next one. A point lies "on" the curve only where it coincides with a vertex, each coordinate within the tolerance.
class CourbePolyg : public Courbe2D
{
public:
    enum class e_Avec_Ou_Sans_Signe { Sans_Signe = 0, Avec_Signe = 1 };

    CourbePolyg() = default;
    /// `count` vertices at the origin.
    CourbePolyg(int count, e_Ouverture_Courbe kind);
    CourbePolyg(t_Tableau<Point> points, bool open);
    CourbePolyg(const t_NIntListe<Point>& points, bool open);
    explicit CourbePolyg(const Segment& segment);
    CourbePolyg(const Point& a, const Point& b);
    explicit CourbePolyg(const Point& point);

    const t_Tableau<Point>& points() const { return m_points; }
    int Nb_Points() const { return static_cast<int>(m_points.size()); }
    int Nb_Segments() const { return Nb_Points() - (m_open ? 1 : 0); }
    /// Whether the curve is open.
    bool Est_Ouverte() const { return m_open; }

    const Point& operator[](int index) const { return m_points[index]; }
    Point& operator[](int index);
    Segment segment(int index) const;

    // Measuring and locating

    const FileRectangle& Get_Rect_Englobant() const;
    double Longueur() const override;
    /// The arc length from the start to a vertex.
    double Longueur_Debut_A(int index) const;
    Point L(double s) const override;
    Point U(double u) const override;
    /// At a vertex, the bisector of the two directions.
    Point Vect_Tangent(double u) const override;

    bool Contient_Point(const Point& point, double tolerance) const override;
    /// The first segment that starts or ends at the point, or -1.
    int Indice_Point(const Point& point, double tolerance) const;
    double Param_Unif_Point(const Point& point, double tolerance) const override;
    /// The uniform parameter of every passage through the point, in increasing order.
    t_NIntListe<double> Liste_Param_Unif(const Point& point, double tolerance) const;

    /// The distance from the point to the nearest segment.
    double dist(const Point& point) const;
    /// Moves the point onto the nearest segment.
    void Projeter_Sur_Segment_Le_Plus_Proche(Point& point) const;

    /// In radians: without sign the opening at a vertex, with sign the turn there, positive to the left. The ends of
    /// an open curve give the largest double.
    double Angle_Point(int index, e_Avec_Ou_Sans_Signe kind) const;
    bool Angle_Concave(int index) const;

    // Stretches

    /// Adds the points from u1 to u2 to the end of the list, in that direction: both ends and the vertices between
    /// them.
    void Intermediaires(double u1, double u2, t_NIntListe<Point>& list) const;
    /// The same points, in a block of their own.
    std::vector<Point> Intermediaires(double u1, double u2) const;
    /// The same stretch as an open curve.
    CourbePolyg Sous_Courbe(double u1, double u2) const;

    // Editing

    /// Opens or closes the curve.
    CourbePolyg& Ouvre();
    CourbePolyg& Ferme();
    /// Translates the curve; its vertices keep nothing but their positions.
    CourbePolyg& operator+=(const Point& shift);
    /// Reverses the vertices.
    void Inverse();
    /// Moves the vertices of `other` to the end of this curve.
    void Concat(CourbePolyg& other);

    // As a polygon; the curve must be closed

    /// Whether it runs clockwise, y upwards.
    bool Est_Sens_Horaire() const;
    /// Whether the point lies inside; a vertex does not.
    bool Polyg_Contient_Point(const Point& point) const;
    /// Whether every vertex of `other` lies inside or on a vertex.
    bool Polyg_Contient_Polyg(const CourbePolyg* other) const;
    /// The length of the parts of the segment that lie inside.
    double Longueur_Interieure(const Segment& s) const;
    /// Whether `other` is the same polygon, walked the same way from any vertex.
    bool Polygone_Ferme_Identique(const CourbePolyg& other) const;
    /// Whether every vertex i is vertex i + `offset` of `other`.
    bool Compare_Polygone_Ferme(const CourbePolyg& other, int offset) const;

    // Intersections. They search the segments `first` to `last`; 0 to 0 stands for all of them.

    /// Whether the half-line from the point to the left crosses a segment.
    bool Intersecte_A_Gauche(int index, const Point& point) const;
    /// Finds the first place where the curve meets `s`, the line through `s`, or `s` away from all ends.
    bool Intersecte_Segment(const Segment& s, Point& meeting, int first = 0, int last = 0) const;
    bool Intersecte_Droite(const Segment& s, Point& meeting, int first = 0, int last = 0) const;
    bool Intersecte_Segment_Excluant_Extremites(const Segment& s, Point& meeting, int first = 0, int last = 0) const;
    /// Appends the parameter along `s` of every meeting point, and tells how many those were.
    int Intersections(const Segment& s, t_NIntListe<double>* parameters, int first = 0, int last = 0) const;
    /// Counts the places where the curve meets a segment, its line or another curve, and gives the first two.
    int Avoir_Nb_Intersections_Segment(const Segment& s, Point* p1, Point* p2) const;
    int Avoir_Nb_Intersections_Droite(const Segment& s, Point* p1, Point* p2) const;
    int Avoir_Nb_Intersections_Polyg(const CourbePolyg& other, Point& p1, Point& p2) const;

protected:
    /// The first and one past the last vertex whose uniform parameter lies between u1 and u2, within the plot
    /// tolerance. On a closed curve vertex `Nb_Points()` is the first one again.
    std::pair<int, int> verticesBetween(double u1, double u2) const;
    /// The first segment whose end lies at or beyond arc length s.
    int segmentReaching(double s) const;

private:
    const Point& vertex(int index) const { return m_points[index == Nb_Points() ? 0 : index]; }
    const std::vector<double>& arcLengths() const;
    bool segmentEndsAt(int index, const Point& point, double tolerance) const;
    double parameterFrom(int index, const Point& point, double tolerance) const;
    bool coversPoint(const Point& point) const;
    int lastOfRange(int first, int last) const;
    /// Marks the cached lengths and rectangle stale.
    void Set_Flag_Longueur();

    t_Tableau<Point> m_points;
    bool m_open = true;
    mutable std::vector<double> m_arcLengths; ///< From the start to each vertex and to the end; empty while stale.
    mutable FileRectangle m_bounds;           ///< Holds nothing while stale.
};

/// Joins two open curves; a vertex that they share is taken once.
CourbePolyg operator+(const CourbePolyg& a, const CourbePolyg& b);
/// The same vertices in the same direction; closed curves may start at different ones.
bool operator==(const CourbePolyg& a, const CourbePolyg& b);

} // namespace OrvelSystem::Import
