/*
 * Measures a polyline, finds points on it and cuts stretches out of it. Most questions go through
 * a table of the arc lengths at the vertices: a uniform parameter becomes an arc length, and a
 * binary search finds the segment. The table and the bounding rectangle are built on first use,
 * even by const methods. Whatever changes the points, or opens or closes the curve, must call
 * Set_Flag_Longueur, or later answers rest on old values. The searches for a point compare it with
 * vertices only, not with the stretches between them.
 */
#include "CourbePolyg2D/CourbePolyg.h"

#include "CourbePolyg2D/PlotTolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvelSystem::Import {

CourbePolyg::CourbePolyg(int count, e_Ouverture_Courbe kind)
    : m_points(count), m_open(kind == e_Ouverture_Courbe::Ouverte)
{}

CourbePolyg::CourbePolyg(t_Tableau<Point> points, bool open) : m_points(std::move(points)), m_open(open) {}

CourbePolyg::CourbePolyg(const t_NIntListe<Point>& points, bool open)
    : m_points(points.begin(), points.end()), m_open(open)
{}

CourbePolyg::CourbePolyg(const Segment& segment) : CourbePolyg(segment.A, segment.B) {}

CourbePolyg::CourbePolyg(const Point& a, const Point& b) : m_points{a, b} {}

CourbePolyg::CourbePolyg(const Point& point) : m_points{point} {}

Point& CourbePolyg::operator[](int index)
{
    // The caller may write through the reference, so the cached values go at once. A reference
    // kept past the next measurement must not be written to, for nothing would clear them again.
    Set_Flag_Longueur();
    return m_points[index];
}

Segment CourbePolyg::segment(int index) const
{
    return {vertex(index), vertex(index + 1)};
}

void CourbePolyg::Set_Flag_Longueur()
{
    m_arcLengths.clear();
    m_bounds = {};
}

const FileRectangle& CourbePolyg::Get_Rect_Englobant() const
{
    if (m_bounds.holdsNothing()) {
        for (const Point& point : m_points)
            m_bounds.Englobe(point);
    }
    return m_bounds;
}

const std::vector<double>& CourbePolyg::arcLengths() const
{
    // Entry i is the length from the start to vertex i: segments of 3 and 4 give 0, 3, 7. The
    // leading 0 is there even without segments, so `back()` in Longueur has something to return
    // and an empty table can stand for one not yet built.
    if (m_arcLengths.empty()) {
        m_arcLengths.reserve(m_points.size() + 1);
        m_arcLengths.push_back(0);
        for (int index = 0; index < Nb_Segments(); ++index)
            m_arcLengths.push_back(m_arcLengths.back() + Distance(vertex(index), vertex(index + 1)));
    }
    return m_arcLengths;
}

double CourbePolyg::Longueur() const
{
    return arcLengths().back();
}

double CourbePolyg::Longueur_Debut_A(int index) const
{
    // A negative index counts as the start; one past the last vertex is not caught.
    return arcLengths()[std::max(index, 0)];
}

Point CourbePolyg::L(double s) const
{
    const double length = Longueur();
    ORVEL_REQUIRE(!m_points.empty() && s >= 0 && Plus_Petit_Ou_Egal_ORVEL(s, length));
    // Besides snapping to the last vertex, this takes the case where `s` exceeds the length by a
    // rounding error. Below it some entry is greater than `s`, so the segment found has an end.
    if (length - s < kPlotTolerance)
        return vertex(Nb_Segments());

    const auto& lengths = arcLengths();
    // With lengths 0, 3, 7 and s 5, the first greater entry is the 7, so the index is 1 and the
    // ratio (5 - 3) / 4 = 0.5. Segments of no length are skipped, as both their entries are equal,
    // and the division is never by zero.
    const int index = static_cast<int>(std::ranges::upper_bound(lengths, s) - lengths.begin()) - 1;
    const Point& start = vertex(index);
    const Point& end = vertex(index + 1);
    const double ratio = (s - lengths[index]) / Distance(start, end);
    return start + ratio * (end - start);
}

Point CourbePolyg::U(double u) const
{
    return L(u * Longueur());
}

Point CourbePolyg::Vect_Tangent(double u) const
{
    ORVEL_REQUIRE(Nb_Segments() > 0);
    const auto direction = [this](int index) { return Normalise(segment(index).Vect()); };
    const int last = Nb_Segments() - 1;
    if (u == 0 || u == 1)
        return direction(u == 0 ? 0 : last);

    const double s = u * Longueur();
    const int index = segmentReaching(s);
    // If the segment ends within the tolerance of `s`, the point is a corner and gets the mean of
    // both directions: for (1, 0) and (0, 1) that is the diagonal between them. The last segment
    // has no successor to average with.
    if (index == last || std::abs(arcLengths()[index + 1] - s) >= kPlotTolerance)
        return direction(index);
    return Normalise(midpoint(direction(index), direction(index + 1)));
}

int CourbePolyg::segmentReaching(double s) const
{
    ORVEL_REQUIRE(Nb_Segments() > 0);
    const auto firstEnd = arcLengths().begin() + 1;
    // The last entry is left out of the search, so the result stays a valid segment even when
    // rounding puts `s` past the end. With 0, 3, 7, s 3 gives segment 0, which ends there, and s 5
    // gives segment 1.
    return static_cast<int>(std::lower_bound(firstEnd, arcLengths().end() - 1, s) - firstEnd);
}

bool CourbePolyg::segmentEndsAt(int index, const Point& point, double tolerance) const
{
    return isSamePos(vertex(index), point, tolerance) || isSamePos(vertex(index + 1), point, tolerance);
}

double CourbePolyg::parameterFrom(int index, const Point& point, double tolerance) const
{
    // A point that misses a vertex by less than the tolerance is that vertex. Measured from the vertex before, it would
    // lie a little along the stroke, and the graph would see two points where the plotter drew one.
    const int at = isSamePos(vertex(index), point, tolerance) ? index : index + 1;
    return std::min(1.0, arcLengths()[at] / Longueur());
}

int CourbePolyg::Indice_Point(const Point& point, double tolerance) const
{
    // The first match wins, so vertex 2 is normally reported as segment 1, whose far end it is.
    // Which end was meant is settled in `parameterFrom`.
    for (int index = 0; index < Nb_Segments(); ++index) {
        if (segmentEndsAt(index, point, tolerance))
            return index;
    }
    return -1;
}

bool CourbePolyg::Contient_Point(const Point& point, double tolerance) const
{
    return Indice_Point(point, tolerance) >= 0;
}

double CourbePolyg::Param_Unif_Point(const Point& point, double tolerance) const
{
    const int index = Indice_Point(point, tolerance);
    return index < 0 ? kNoParameter : parameterFrom(index, point, tolerance);
}

t_NIntListe<double> CourbePolyg::Liste_Param_Unif(const Point& point, double tolerance) const
{
    t_NIntListe<double> parameters;
    for (int index = 0; index < Nb_Segments(); ++index) {
        if (!segmentEndsAt(index, point, tolerance))
            continue;
        const double u = parameterFrom(index, point, tolerance);
        // Two segments that share a vertex both report it, one as its end and the next as its
        // start, and the second report is dropped here. A stroke that comes back to its starting
        // point still gives both 0 and 1.
        if (parameters.Est_Vide() || std::abs(u - parameters.Get_Dernier()) > tolerance)
            parameters.Ajouter_Fin(u);
    }
    return parameters;
}

double CourbePolyg::dist(const Point& point) const
{
    ORVEL_REQUIRE(!m_points.empty());
    double nearest = segment(0).dist(point);
    for (int index = 1; index < Nb_Segments(); ++index)
        nearest = std::min(nearest, segment(index).dist(point));
    return nearest;
}

void CourbePolyg::Projeter_Sur_Segment_Le_Plus_Proche(Point& point) const
{
    constexpr double kOutOfReach = 999999.0;
    // `point` is overwritten during the search, but each distance must be measured from where it
    // was at first. It stays unmoved when no segment is nearer than `kOutOfReach`, and the earlier
    // segment wins a tie.
    const Point original = point;
    double nearest = kOutOfReach;
    for (int index = 0; index < Nb_Segments(); ++index) {
        Point foot;
        if (const double distance = segment(index).dist(original, foot); distance < nearest) {
            nearest = distance;
            point = foot;
        }
    }
}

double CourbePolyg::Angle_Point(int index, e_Avec_Ou_Sans_Signe kind) const
{
    // The ends of an open curve have one segment only and thus no angle; the largest double stands
    // for that.
    if (m_open && (index <= 0 || index >= Nb_Points() - 1))
        return std::numeric_limits<double>::max();
    // On a closed curve, the first vertex is reached by the segment that leaves the last point.
    const Segment incoming = segment(index == 0 ? Nb_Points() - 1 : index - 1);
    const Segment outgoing = segment(index);
    if (kind == e_Avec_Ou_Sans_Signe::Avec_Signe)
        return angle_signe(incoming, outgoing);
    // The outgoing segment is turned round, so that both segments end at the vertex.
    return Angle_Segments(incoming, Segment(outgoing.B, outgoing.A));
}

bool CourbePolyg::Angle_Concave(int index) const
{
    return Angle_Point(index, e_Avec_Ou_Sans_Signe::Avec_Signe) > 0;
}

std::pair<int, int> CourbePolyg::verticesBetween(double u1, double u2) const
{
    const double length = Longueur();
    // The fractions below would divide by zero.
    if (length == 0)
        return {0, 0};
    const auto countWhile = [this](auto predicate) {
        return static_cast<int>(std::ranges::partition_point(arcLengths(), predicate) - arcLengths().begin());
    };
    // The result is a half-open range of vertex indices, whichever of u1 and u2 is larger. For
    // lengths 0, 3, 7, 10 and parameters 0.2 and 0.8 the fractions are 0, 0.3, 0.7 and 1, which
    // gives {1, 3}: vertices 1 and 2. Both searches need the table to ascend, which sums of
    // distances do.
    return {countWhile([&](double s) { return !Plus_Grand_Ou_Egal_ORVEL(s / length, std::min(u1, u2)); }),
            countWhile([&](double s) { return Plus_Petit_Ou_Egal_ORVEL(s / length, std::max(u1, u2)); })};
}

void CourbePolyg::Intermediaires(double u1, double u2, t_NIntListe<Point>& list) const
{
    for (Point& point : Intermediaires(u1, u2))
        list.Ajouter_Fin(std::move(point));
}

std::vector<Point> CourbePolyg::Intermediaires(double u1, double u2) const
{
    const bool backwards = Plus_Grand_ORVEL(u1, u2);
    bool startsAtVertex = false;
    bool endsAtVertex = false;
    const auto [first, end] = verticesBetween(u1, u2);
    for (int index = first; index < end; ++index) {
        const double u = arcLengths()[index] / Longueur();
        // A limit that falls on a vertex is already in the range; adding U(u1) or U(u2) as well
        // would double the point.
        startsAtVertex |= std::abs(u - u1) <= kEpsilon;
        endsAtVertex |= std::abs(u - u2) <= kEpsilon;
    }
    std::vector<Point> points;
    // The difference is held at 0 or above, since a negative one would turn into a huge size.
    points.reserve(static_cast<std::size_t>(std::max(end - first, 0)) + (startsAtVertex ? 0 : 1) +
                   (endsAtVertex ? 0 : 1));
    if (!startsAtVertex)
        points.push_back(U(u1));
    // Backwards, the same range is read from its end: for {1, 3}, vertex 2 comes first and then
    // vertex 1. The points thus always run from u1 to u2.
    for (int index = first; index < end; ++index)
        points.push_back(vertex(backwards ? end - 1 - (index - first) : index));
    if (!endsAtVertex)
        points.push_back(U(u2));
    return points;
}

CourbePolyg CourbePolyg::Sous_Courbe(double u1, double u2) const
{
    t_NIntListe<Point> stretch;
    Intermediaires(u1, u2, stretch);
    // The stretch is open even when it is cut from a closed curve, and it runs backwards when u1
    // is the larger.
    return {stretch, true};
}

CourbePolyg& CourbePolyg::Ouvre()
{
    m_open = true;
    Set_Flag_Longueur();
    return *this;
}

CourbePolyg& CourbePolyg::Ferme()
{
    m_open = false;
    Set_Flag_Longueur();
    return *this;
}

CourbePolyg& CourbePolyg::operator+=(const Point& shift)
{
    for (Point& point : m_points)
        point = point + shift;
    // The shift leaves the lengths as they were but moves the rectangle, and the two are only
    // cleared together.
    Set_Flag_Longueur();
    return *this;
}

void CourbePolyg::Inverse()
{
    std::ranges::reverse(m_points);
    // The lengths are counted from the start, which is now the other end.
    Set_Flag_Longueur();
}

void CourbePolyg::Concat(CourbePolyg& other)
{
    if (&other != this)
        m_points.insert(m_points.end(), other.m_points.begin(), other.m_points.end());
    // The points now belong to this curve, and the other is left empty. Unlike `operator+`, this
    // keeps both points where the curves touch.
    other.m_points.clear();
    other.Set_Flag_Longueur();
    Set_Flag_Longueur();
}

CourbePolyg operator+(const CourbePolyg& a, const CourbePolyg& b)
{
    ORVEL_REQUIRE(a.Est_Ouverte() && b.Est_Ouverte());
    t_Tableau<Point> points = a.points();
    // A point shared by the end of `a` and the start of `b` is kept once, so no segment of zero
    // length arises: two curves of 3 points that touch make one of 5.
    if (!points.empty() && !b.points().empty() && points.back().equals(b[0]))
        points.pop_back();
    points.insert(points.end(), b.points().begin(), b.points().end());
    return {std::move(points), true};
}

} // namespace OrvelSystem::Import
