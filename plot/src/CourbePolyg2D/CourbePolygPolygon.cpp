// The side of CourbePolyg that treats it as a polygon, or tests it against other figures.

#include "CourbePolyg2D/CourbePolyg.h"
#include "CourbePolyg2D/PlotTolerance.h"

#include <algorithm>
#include <cmath>

namespace OrvelSystem::Import {

namespace {

/// Counts meeting points, keeping the first two; a point that repeats one of those is not counted.
class MeetingCounter
{
public:
    MeetingCounter(Point& first, Point& second) : m_first(first), m_second(second) {}

    void add(const Point& point)
    {
        // The count guards each comparison, because until a meeting is stored the caller's
        // variables hold unrelated values.
        if ((m_count > 0 && point.equals(m_first)) || (m_count > 1 && point.equals(m_second)))
            return;
        if (m_count < 2)
            (m_count == 0 ? m_first : m_second) = point;
        ++m_count;
    }

    int count() const { return m_count; }

private:
    Point& m_first;
    Point& m_second;
    int m_count = 0;
};

/// The segment stretched far beyond both ends, to stand for its whole line.
Segment wholeLine(const Segment& s)
{
    // Only meeting points may be taken from the stretched segment; parameters along it would not
    // match those along `s`.
    constexpr double kReach = 1e6;
    const Point2D reach = kReach * Normalise(s.Vect());
    return {s.A - reach, s.B + reach};
}

} // namespace

bool CourbePolyg::Est_Sens_Horaire() const
{
    ORVEL_REQUIRE(!m_open);
    double twiceArea = 0;
    // Sums the cross products of successive vertices, which needs the closing edge back to vertex
    // 0. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, so it is not
    // clockwise; zero area gives false as well.
    for (int index = 0; index < Nb_Segments(); ++index)
        twiceArea += ProdVect(vertex(index), vertex(index + 1));
    return twiceArea < 0;
}

bool CourbePolyg::Polyg_Contient_Point(const Point& point) const
{
    ORVEL_REQUIRE(!m_open && !m_points.empty());
    if (Contient_Point(point, k_Segment_Epsilon_Contient))
        return false;
    bool inside = false;
    // Even-odd rule: each edge crossed to the left flips the answer, so an odd number of crossings
    // means inside.
    for (int index = 0; index < Nb_Segments(); ++index)
        inside ^= Intersecte_A_Gauche(index, point);
    return inside;
}

bool CourbePolyg::Intersecte_A_Gauche(int index, const Point& point) const
{
    const Segment edge = segment(index);
    // A nearly horizontal edge runs along the half-line instead of crossing it; its neighbours
    // settle the parity.
    if (std::abs(edge.Pente()) < kPlotTolerance)
        return false;
    // Raised a little, a point level with a vertex counts for only one of the vertex's two segments.
    constexpr double kRaise = 0.0001;
    // At a peak the raised point meets neither edge and at a dip it meets both, so the parity
    // holds there too.
    const bool level = std::abs(point.y - edge.A.y) < kPlotTolerance || std::abs(point.y - edge.B.y) < kPlotTolerance;
    return edge.Point_A_Droite_Du_Segment(level ? Point(point.x, point.y + kRaise) : point);
}

bool CourbePolyg::coversPoint(const Point& point) const
{
    // The polygon test denies the vertices, so the second test adds them back.
    return Polyg_Contient_Point(point) || Contient_Point(point, k_Segment_Epsilon_Contient);
}

bool CourbePolyg::Polyg_Contient_Polyg(const CourbePolyg* other) const
{
    // An `other` without vertices gives true.
    return std::ranges::all_of(other->m_points, [this](const Point& point) { return coversPoint(point); });
}

double CourbePolyg::Longueur_Interieure(const Segment& s) const
{
    ORVEL_REQUIRE(!m_open);
    // The ends of `s` are cuts too, so that the pieces between cuts add up to the whole segment.
    t_NIntListe<double> meetings{0.0, 1.0};
    Intersections(s, &meetings);
    t_Tableau<double> cuts(meetings.begin(), meetings.end());
    std::ranges::sort(cuts);

    double length = 0;
    Point previous = s.U(cuts.front());
    for (const double t : cuts) {
        const Point next = s.U(t);
        // Cuts coincide when `s` passes through a vertex shared by two edges, or ends on an edge.
        if (next.equals(previous))
            continue;
        // No edge is crossed between neighbouring cuts, so the midpoint speaks for the whole
        // piece. For a segment of length 10 that enters at 0.2 and leaves at 0.7, only the
        // midpoint 0.45 is inside, which gives 5.
        if (coversPoint(Segment(previous, next).U(0.5)))
            length += Distance(previous, next);
        previous = next;
    }
    return length;
}

int CourbePolyg::lastOfRange(int first, int last) const
{
    // `last` is inclusive. Because 0 to 0 means everything, segment 0 cannot be searched alone
    // through this range.
    return first == 0 && last == 0 ? Nb_Segments() - 1 : last;
}

bool CourbePolyg::Intersecte_Segment(const Segment& s, Point& meeting, int first, int last) const
{
    // The first meeting is first in segment order, not the nearest to `s.A`.
    for (int index = first; index <= lastOfRange(first, last); ++index) {
        if (Intersecte_En_Un_Point(s, segment(index), meeting))
            return true;
    }
    return false;
}

bool CourbePolyg::Intersecte_Droite(const Segment& s, Point& meeting, int first, int last) const
{
    return Intersecte_Segment(wholeLine(s), meeting, first, last);
}

bool CourbePolyg::Intersecte_Segment_Excluant_Extremites(const Segment& s, Point& meeting, int first, int last) const
{
    for (int index = first; index <= lastOfRange(first, last); ++index) {
        // A meeting at an end does not stop the search; later segments are still tried. After a
        // false result `meeting` may hold such a rejected point, so read it only on true.
        if (Intersecte_En_Un_Point(s, segment(index), meeting) && !meeting.equals(s.A) && !meeting.equals(s.B) &&
            !segmentEndsAt(index, meeting, kEpsilon))
            return true;
    }
    return false;
}

int CourbePolyg::Intersections(const Segment& s, t_NIntListe<double>* parameters, int first, int last) const
{
    // The list is extended, not cleared, which lets `Longueur_Interieure` put its own cuts in
    // first. Repeated meetings are kept, hence the count is the growth of the list.
    const int before = parameters->Get_Nb_Elements();
    for (int index = first; index <= lastOfRange(first, last); ++index) {
        for (const Point& meeting : Intersection(s, segment(index)))
            parameters->Ajouter_Fin(s.Parametre(meeting));
    }
    return parameters->Get_Nb_Elements() - before;
}

int CourbePolyg::Avoir_Nb_Intersections_Segment(const Segment& s, Point* p1, Point* p2) const
{
    ORVEL_REQUIRE(p1 && p2);
    MeetingCounter meetings(*p1, *p2);
    for (int index = 0; index < Nb_Segments(); ++index) {
        // Meetings go through a local point, so with fewer than two of them the unused outputs
        // stay as the caller left them.
        if (Point meeting; Intersecte_En_Un_Point(s, segment(index), meeting))
            meetings.add(meeting);
    }
    return meetings.count();
}

int CourbePolyg::Avoir_Nb_Intersections_Droite(const Segment& s, Point* p1, Point* p2) const
{
    return Avoir_Nb_Intersections_Segment(wholeLine(s), p1, p2);
}

int CourbePolyg::Avoir_Nb_Intersections_Polyg(const CourbePolyg& other, Point& p1, Point& p2) const
{
    MeetingCounter meetings(p1, p2);
    for (int index = 0; index < other.Nb_Segments(); ++index) {
        if (Point meeting; Intersecte_Segment(other.segment(index), meeting))
            meetings.add(meeting);
    }
    return meetings.count();
}

bool CourbePolyg::Compare_Polygone_Ferme(const CourbePolyg& other, int offset) const
{
    const int count = Nb_Points();
    ORVEL_REQUIRE(!(m_open && other.m_open) && other.Nb_Points() == count && offset >= -count && offset < count);
    for (int index = 0; index < count; ++index) {
        // Adding `count` keeps the left side of the remainder from going negative: with 4 vertices
        // and offset -1, index 0 is compared with vertex 3.
        if (!m_points[index].equals(other.m_points[(index + offset + count) % count]))
            return false;
    }
    return true;
}

bool CourbePolyg::Polygone_Ferme_Identique(const CourbePolyg& other) const
{
    // These checks also secure what `Compare_Polygone_Ferme` requires. Two polygons without
    // vertices pass them but give false, as there is no offset to try.
    if (m_open || other.m_open || Nb_Points() != other.Nb_Points())
        return false;
    for (int offset = 0; offset < Nb_Points(); ++offset) {
        if (Compare_Polygone_Ferme(other, offset))
            return true;
    }
    return false;
}

bool operator==(const CourbePolyg& a, const CourbePolyg& b)
{
    // The direct comparison serves open curves and empty ones; trying other starting vertices can
    // only succeed for closed curves.
    return a.Est_Ouverte() == b.Est_Ouverte() &&
           (std::ranges::equal(a.points(), b.points(), isSameValue<Point>) || a.Polygone_Ferme_Identique(b));
}

} // namespace OrvelSystem::Import
