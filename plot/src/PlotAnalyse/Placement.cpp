// Turns the groups into piece records.

#include "PlotAnalyse/GroupFaces.h"
#include "PlotAnalyse/MeetingRules.h"
#include "PlotAnalyse/OutlineMarks.h"
#include "PlotAnalyse/PlotAnalyse.h"
#include "PlotAnalyse/StrokeJoining.h"
#include "PlotAnalyse/Thresholds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <ranges>
#include <span>
#include <tuple>
#include <utility>

namespace OrvelSystem::Import {

namespace {

/// The vertices of a record's outline in an order of their own, without the repeated first: the same for every walk
/// of that outline, whatever its start and direction.
std::vector<std::pair<double, double>> cornersOf(const DxfPieces& record)
{
    std::vector<std::pair<double, double>> corners;
    if (record.outlines.empty())
        return corners;
    const std::vector<Point>& ring = record.outlines.begin()->second.vertices;
    for (const Point& vertex : ring)
        corners.emplace_back(vertex.x, vertex.y);
    if (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    std::ranges::sort(corners);
    return corners;
}

} // namespace

/// The records placed so far, and the areas that they cover.
class PlotAnalyse::Records
{
public:
    /// Whether a record with the same area holds the same outline. Pieces that share an edge, such as the two halves
    /// of a square cut along its diagonal, may cover the same area with outlines of their own.
    bool hasOneLike(const DxfPieces& record)
    {
        const Rectangle area = compareArea(record);
        const auto corners = cornersOf(record);
        const auto holdsLike = [&](const std::multimap<Rectangle, std::size_t, ByBounds>& areas) {
            const auto [first, last] = areas.equal_range(area);
            return std::any_of(first, last,
                               [&](const auto& placed) { return cornersOf(m_records[placed.second]) == corners; });
        };
        if (holdsLike(m_areas))
            return true;
        if (!corners.empty())
            return false;
        // Only a record whose outline has no vertices is like one without an outline.
        for (const std::size_t bare : std::exchange(m_bareToFile, {}))
            m_bareAreas.emplace(compareArea(m_records[bare]), bare);
        m_bareFiled = true;
        return holdsLike(m_bareAreas);
    }

    /// A record without lines is left out.
    void add(DxfPieces record)
    {
        if (record.outlines.empty() && record.internalLines.empty())
            return;
        if (!record.outlines.empty())
            m_areas.emplace(compareArea(record), m_records.size());
        else if (m_bareFiled)
            m_bareAreas.emplace(compareArea(record), m_records.size());
        else
            m_bareToFile.push_back(m_records.size());
        m_records.push_back(std::move(record));
    }

    /// Room for this many records at once, so that a marker of many pieces does not hold two copies while it grows.
    void reserve(std::size_t count) { m_records.reserve(count); }

    std::vector<DxfPieces> take() { return std::move(m_records); }

private:
    std::vector<DxfPieces> m_records;
    /// The areas of the records with an outline.
    std::multimap<Rectangle, std::size_t, ByBounds> m_areas;
    /// Those of the records without one, which a marker has by the thousand and which are seldom asked for: filed only
    /// once a search needs them.
    std::multimap<Rectangle, std::size_t, ByBounds> m_bareAreas;
    std::vector<std::size_t> m_bareToFile;
    bool m_bareFiled = false;
};

namespace {

constexpr int kOutlineKey = 0;
constexpr std::size_t kNoPartner = static_cast<std::size_t>(-1);

/// The points added where strokes cross are no points of the drawing: a line keeps one only where it ends.
void leaveOutCrossings(std::vector<Point>& vertices)
{
    if (vertices.size() > 2)
        vertices.erase(std::remove_if(vertices.begin() + 1, vertices.end() - 1,
                                      [](const Point& vertex) { return vertex.betweenVertices; }),
                       vertices.end() - 1);
}

Polyline polylineOf(const PlotPath& stroke, double u1, double u2)
{
    Polyline line;
    line.number = stroke.Piece();
    line.vertices = stroke.Intermediaires(u1, u2);
    leaveOutCrossings(line.vertices);
    line.bounds = Building::boundsOf(line.vertices);
    return line;
}

Polyline polylineOf(const PointCheminVoisin& link)
{
    return polylineOf(link.stroke(), link.Depart->Parametre, link.Arrivee->Parametre);
}

/// A line on a piece. A stroke cut where another crosses it runs on through there, so each of its parts is taken
/// the way that the stroke runs.
Polyline lineOf(const PointCheminVoisin& link)
{
    Polyline line = polylineOf(link);
    if (!line.vertices.empty() && (line.vertices.front().betweenVertices || line.vertices.back().betweenVertices) &&
        link.Depart->Parametre > link.Arrivee->Parametre)
        line.reverse();
    return line;
}

double lengthOf(const std::vector<Point>& vertices)
{
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        length += vertices[i].distance(vertices[i + 1]);
    return length;
}

/// Declines a line that is only a dot.
bool addInternalLine(DxfPieces& record, Polyline line)
{
    if (line.vertices.size() < 2 || (line.vertices.size() == 2 && Building::isClosed(line)))
        return false;
    record.internalLines.emplace(static_cast<int>(record.internalLines.size()), std::move(line));
    return true;
}

/// A line that goes out and comes back along itself, as a slit is drawn, is one line as far as it goes.
Polyline drawnOnce(Polyline line)
{
    std::vector<Point>& vertices = line.vertices;
    if (vertices.size() < 3 || !Building::isClosed(line) || !enclosesNothing(vertices))
        return line;
    const auto farthest =
        std::ranges::max_element(vertices, {}, [&](const Point& vertex) { return vertex.distance(vertices.front()); });
    vertices.erase(farthest + 1, vertices.end());
    line.bounds = Building::boundsOf(vertices);
    return line;
}

/// The parts of the line that a link belongs to: cut where strokes cross it, it goes on along its stroke through each
/// place where no stroke ends.
std::vector<const PointCheminVoisin*> partsOfItsLine(const PointCheminVoisin* link)
{
    std::vector<const PointCheminVoisin*> parts{link};
    for (const PointCheminVoisin* from : std::array<const PointCheminVoisin*, 2>{link, link->Avoir_Inverse()}) {
        for (const PointCheminVoisin* at = from;;) {
            const PointChemin* node = at->farNode();
            if (std::ranges::any_of(node->Voisins, [](const PointCheminVoisin& way) { return leavesAnEnd(way); }))
                break;
            const PointCheminVoisin* back = at->Avoir_Inverse();
            const auto next = std::ranges::find_if(
                node->Voisins, [&](const PointCheminVoisin& way) { return way.Depart == at->Arrivee && &way != back; });
            if (next == node->Voisins.end() || std::ranges::find(parts, &*next) != parts.end() ||
                std::ranges::find(parts, next->Avoir_Inverse()) != parts.end())
                break;
            parts.push_back(&*next);
            at = &*next;
        }
    }
    return parts;
}

bool Place_Lien(DxfPieces& record, const PointCheminVoisin* link)
{
    return addInternalLine(record, drawnOnce(lineOf(*link)));
}

void Place_Pen_Path(DxfPieces& record, const PlotPath* path)
{
    addInternalLine(record, polylineOf(*path, 0, 1));
}

/// Continues the record's outline with the stretch of one link.
void Place_Contour(DxfPieces& record, const PointCheminVoisin* link)
{
    Polyline stretch = polylineOf(*link);
    if (record.outlines.empty()) {
        record.outlines.emplace(kOutlineKey, std::move(stretch));
        return;
    }
    Polyline& outline = record.outlines.at(kOutlineKey);
    outline.bounds = outline.bounds.united(stretch.bounds);
    // Ends that the graph joined may miss each other by a little; they are one point.
    for (const Point& vertex : stretch.vertices) {
        if (!vertex.equals(outline.vertices.back(), PlotAnalyse::Tolerance_Proximite))
            outline.vertices.push_back(vertex);
    }
}

void Place_Gabarit(DxfPieces& record, const GabaritAnalyse& walk)
{
    for (const PointCheminVoisin* link : walk)
        Place_Contour(record, link);

    // The graph closes loops across small gaps; a piece only gets a contour from a line that really closes.
    Polyline& outline = record.outlines.at(kOutlineKey);
    if (walk.isClosed() && !Building::isClosed(outline)) {
        if (outline.vertices.size() > 1 &&
            outline.vertices.back().equals(outline.vertices.front(), PlotAnalyse::Tolerance_Proximite))
            outline.vertices.back() = outline.vertices.front();
        else
            outline.vertices.push_back(outline.vertices.front());
    }
    leaveOutCrossings(outline.vertices);
    if (Building::isClosed(outline) && outline.vertices.size() > 3 && outline.vertices.front().betweenVertices) {
        outline.vertices.pop_back();
        outline.vertices.erase(outline.vertices.begin());
        outline.vertices.push_back(outline.vertices.front());
    }

    // There and back again encloses nothing.
    if (outline.vertices.size() <= 3 && Building::isClosed(outline)) {
        outline.vertices.pop_back();
        addInternalLine(record, std::move(outline));
        record.outlines.clear();
    }
}

/// Drops outlines that were walked a second time the other way round, and reverses the order of the others.
void Epure_Groupe(GroupeAnalyse* group)
{
    // The kept outlines whose reverse has not come yet. An outline and its reverse have the same rectangle.
    std::map<Rectangle, std::list<const GabaritAnalyse*>, ByBounds> unpaired;
    for (auto& outline : std::exchange(group->Gabarits, {})) {
        auto& candidates = unpaired[outline->Get_Rect_Englobant(false)];
        const auto twin = std::ranges::find_if(candidates, [&](const auto* kept) { return *kept == *outline; });
        if (twin != candidates.end()) {
            candidates.erase(twin);
        } else {
            candidates.push_back(outline.get());
            group->Gabarits.Ajouter_Debut(std::move(outline));
        }
    }
}

/// One outline of a group, placed.
struct Walked {
    const GabaritAnalyse* walk = nullptr;
    DxfPieces record = {};
};

const std::vector<Point>& ringOf(const DxfPieces& record)
{
    return record.outlines.at(kOutlineKey).vertices;
}

/// The lines of a group that are no outline of a piece, each once, whichever way it was walked.
class LooseLineSet
{
public:
    explicit LooseLineSet(GroupeAnalyse& group) : m_group(group)
    {
        for (const PointCheminVoisin* link : group.Liens)
            take(link);
    }

    void take(const PointCheminVoisin* link)
    {
        m_taken.insert(link);
        m_taken.insert(link->Avoir_Inverse());
    }

    void add(PointCheminVoisin* link)
    {
        if (!m_taken.contains(link)) {
            take(link);
            m_group.Liens.Ajouter_Fin(link);
        }
    }

private:
    GroupeAnalyse& m_group;
    std::set<const PointCheminVoisin*> m_taken;
};

/// Whether every link of the node leads to `other`: the node is the free end of a stroke from there.
bool meetsNothingBut(const PointChemin* node, const PointChemin* other)
{
    return std::ranges::all_of(node->Voisins, [&](const PointCheminVoisin& link) { return link.farNode() == other; });
}

/// Whether the stroke of a link goes on straight through the link's foot (its start, or its end where `atEnd`): a line
/// ruled across the outline, cut where the outline meets it, reaches out as far as a tick does but is no notch.
bool goesOnAcross(const PointCheminVoisin& link, bool atEnd)
{
    const CheminReference* foot = atEnd ? link.Arrivee : link.Depart;
    const CheminReference* tip = atEnd ? link.Depart : link.Arrivee;
    if (foot->Parametre == 0.0 || foot->Parametre == 1.0)
        return false;
    const double beyond = tip->Parametre > foot->Parametre ? 0.0 : 1.0;
    const std::vector<Point> out = link.stroke().Intermediaires(foot->Parametre, tip->Parametre);
    const std::vector<Point> back = link.stroke().Intermediaires(foot->Parametre, beyond);
    const auto leaving = [](const std::vector<Point>& points) -> std::optional<Point2D> {
        for (const Point& point : points) {
            if (!point.equals(points.front()))
                return (Point2D(point) - Point2D(points.front())).normalized();
        }
        return std::nullopt;
    };
    const std::optional<Point2D> a = leaving(out);
    const std::optional<Point2D> b = leaving(back);
    return a && b && -a->dot(*b) >= kGoesOnStraight.cosine;
}

/// Makes the loose lines that are notch ticks on the record's outline notches of that outline.
void takeTicks(DxfPieces& record, LooseLines& lines)
{
    if (record.outlines.empty())
        return;
    // The tick that a loose line draws, and the node that it stands on.
    const auto tickAt = [](const PointCheminVoisin* link) -> std::optional<std::pair<Tick, const PointChemin*>> {
        const PointChemin* start = link->node();
        const PointChemin* end = link->farNode();
        const bool startFree = start != end && meetsNothingBut(start, end);
        const bool endFree = start != end && meetsNothingBut(end, start);
        if (startFree == endFree && start != end)
            return std::nullopt;
        if (goesOnAcross(*link, startFree))
            return std::nullopt;
        if (const auto tick = tickOf(polylineOf(*link).vertices, !startFree))
            return std::pair(*tick, startFree ? end : start);
        return std::nullopt;
    };
    // Two ticks that stand on one point and open less than square are the legs of a V plotted apart; joined, they
    // are that notch. A tick each way across the edge is two notches in one place.
    std::map<const PointChemin*, std::vector<Point2D>> ticksOn;
    for (const PointCheminVoisin* link : lines) {
        if (const auto tick = tickAt(link))
            ticksOn[tick->second].push_back((tick->first.tip - tick->first.foot).normalized());
    }
    const auto isLegOfAV = [&](const PointChemin* foot) {
        const std::vector<Point2D>& legs = ticksOn[foot];
        return legs.size() == 2 && legs[0].dot(legs[1]) > 0.0;
    };
    lines.Retirer_Si([&](const PointCheminVoisin* link) {
        const auto tick = tickAt(link);
        return tick && !isLegOfAV(tick->second) &&
               addNotch(record, tick->first.foot, notchAngle(tick->first, ringOf(record)),
                        PlotAnalyse::Tolerance_Proximite);
    });
}

/// A line that hangs from a piece but reaches out past its rectangle, such as a construction line squared off from
/// the edge, belongs to that piece all the same: it goes to the piece whose outline it comes nearest.
void takeLinesReachingOut(std::vector<Walked>& pieces, LooseLines& lines)
{
    std::vector<std::pair<Rectangle, DxfPieces*>> outlines;
    for (Walked& piece : pieces) {
        if (!piece.record.outlines.empty())
            outlines.emplace_back(piece.record.outlines.at(kOutlineKey).bounds, &piece.record);
    }
    if (outlines.empty())
        return;
    lines.Retirer_Si([&](const PointCheminVoisin* link) {
        // A line cut where strokes cross it goes with all of its parts: to the outline nearest to it, and of those
        // that it touches, to the one that holds most of it.
        std::vector<std::vector<Point>> parts;
        Rectangle reach = polylineOf(*link).bounds;
        for (const PointCheminVoisin* part : partsOfItsLine(link)) {
            const Polyline stretch = polylineOf(*part);
            reach = reach.united(stretch.bounds);
            parts.push_back(stretch.vertices);
        }
        const auto boxGap = [&](const Rectangle& box) {
            const double dx = std::max({box.xMin - reach.xMax, reach.xMin - box.xMax, 0.0});
            const double dy = std::max({box.yMin - reach.yMax, reach.yMin - box.yMax, 0.0});
            return std::hypot(dx, dy);
        };
        // The rectangles' gaps bound the distances from below, so most outlines need no closer look.
        std::ranges::sort(outlines, {}, [&](const auto& outline) { return boxGap(outline.first); });
        DxfPieces* nearest = nullptr;
        std::pair<double, double> best{std::numeric_limits<double>::infinity(), 0.0};
        for (const auto& [box, record] : outlines) {
            if (boxGap(box) > best.first)
                break;
            const std::vector<Point> ring = ringOf(*record);
            std::pair<double, double> fit{std::numeric_limits<double>::infinity(), 0.0};
            for (const std::vector<Point>& part : parts) {
                fit.first = std::min(fit.first, distanceToRing(part, ring));
                fit.second -= lengthInside(part, ring);
            }
            if (fit < best) {
                best = fit;
                nearest = record;
            }
        }
        return nearest && addInternalLine(*nearest, lineOf(*link));
    });
}

/// The direction in which a line leaves one of its ends, in radians.
double leavingAngle(const std::vector<Point>& vertices, bool fromStart)
{
    const Point2D from = fromStart ? vertices.front() : vertices.back();
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const Point2D to = vertices[fromStart ? i : vertices.size() - 1 - i];
        if (!to.equals(from))
            return std::atan2(to.y - from.y, to.x - from.x);
    }
    return 0.0;
}

/// Joins the record's inner lines where they meet end to end, so that they come out as they were drawn whatever the
/// pen runs and the walk cut them into. A line drawn along another, as the smaller sizes of a nest graded from a corner
/// are drawn along each other, lies beside it: at each end the copies keep to their side, the one on the left going
/// from its start to its end turning into the way nearest counter-clockwise at its start, and nearest clockwise at its
/// end, and two copies never join each other. Where the ends at a place can be paired in more than one way so, they
/// are left apart. Where strokes cross, each goes on across the other.
void joinLinesEndToEnd(DxfPieces& record, const std::vector<std::pair<std::int64_t, std::int64_t>>& crossings)
{
    if (record.internalLines.size() < 2)
        return;
    using Place = std::pair<std::int64_t, std::int64_t>;
    const auto isOpenLine = [](const Polyline& line) {
        return line.vertices.size() >= 2 && !line.vertices.front().equals(line.vertices.back());
    };
    // Most pieces have no lines that meet: then there is nothing to join.
    std::vector<Place> endPlaces;
    for (const auto& [key, line] : record.internalLines) {
        if (isOpenLine(line)) {
            endPlaces.push_back(placeOf(line.vertices.front()));
            endPlaces.push_back(placeOf(line.vertices.back()));
        }
    }
    std::ranges::sort(endPlaces);
    const bool endsMeet = std::adjacent_find(endPlaces.begin(), endPlaces.end()) != endPlaces.end();
    endPlaces.erase(std::unique(endPlaces.begin(), endPlaces.end()), endPlaces.end());
    const auto isEndPlace = [&](const Point& vertex) { return std::ranges::binary_search(endPlaces, placeOf(vertex)); };
    if (!endsMeet && std::ranges::none_of(record.internalLines, [&](const auto& entry) {
            const std::vector<Point>& vertices = entry.second.vertices;
            return isOpenLine(entry.second) && vertices.size() > 2 &&
                   std::any_of(vertices.begin() + 1, vertices.end() - 1, isEndPlace);
        }))
        return;

    std::vector<Polyline> lines;
    lines.reserve(record.internalLines.size());
    for (auto& [key, line] : record.internalLines)
        lines.push_back(std::move(line));
    const auto isOpen = [&](std::size_t i) { return isOpenLine(lines[i]); };
    // The walk may have joined a line through a place where another ends: apart there, they are joined afresh.
    {
        std::vector<Polyline> cut;
        cut.reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::vector<Point>& vertices = lines[i].vertices;
            std::size_t from = 0;
            for (std::size_t k = 1; isOpen(i) && k + 1 < vertices.size(); ++k) {
                if (isEndPlace(vertices[k])) {
                    Polyline& part = cut.emplace_back(lines[i]);
                    part.vertices.assign(vertices.begin() + static_cast<std::ptrdiff_t>(from),
                                         vertices.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                    part.bounds = Building::boundsOf(part.vertices);
                    from = k;
                }
            }
            if (from > 0) {
                vertices.erase(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(from));
                lines[i].bounds = Building::boundsOf(vertices);
            }
            cut.push_back(std::move(lines[i]));
        }
        lines = std::move(cut);
    }

    // Copies of one line, whichever way they run, found among the lines between the same two places; the first of
    // each in its own direction is the reference, and each copy has its rank among them.
    std::vector<std::size_t> copies(lines.size());
    std::vector<bool> forwards(lines.size(), true);
    std::vector<int> side(lines.size(), 0);
    {
        std::vector<std::tuple<Place, Place, std::size_t, std::size_t>> between;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            copies[i] = i;
            if (isOpen(i)) {
                const Place a = placeOf(lines[i].vertices.front());
                const Place b = placeOf(lines[i].vertices.back());
                forwards[i] = a < b;
                between.emplace_back(std::min(a, b), std::max(a, b), lines[i].vertices.size(), i);
            }
        }
        std::ranges::sort(between);
        const auto sameLine = [&](std::size_t i, std::size_t j) {
            const std::vector<Point>& a = lines[i].vertices;
            const std::vector<Point>& b = lines[j].vertices;
            const auto same = [](const Point& p, const Point& q) { return placeOf(p) == placeOf(q); };
            return forwards[i] == forwards[j] ? std::ranges::equal(a, b, same)
                                              : std::equal(a.begin(), a.end(), b.rbegin(), same);
        };
        for (std::size_t k = 1; k < between.size(); ++k) {
            const std::size_t i = std::get<3>(between[k]);
            for (std::size_t m = k; m-- > 0 && std::get<0>(between[m]) == std::get<0>(between[k]) &&
                                    std::get<1>(between[m]) == std::get<1>(between[k]) &&
                                    std::get<2>(between[m]) == std::get<2>(between[k]);) {
                const std::size_t j = std::get<3>(between[m]);
                if (copies[j] == j && sameLine(i, j)) {
                    copies[i] = j;
                    break;
                }
            }
        }
        std::vector<int> count(lines.size(), 0);
        for (std::size_t i = 0; i < lines.size(); ++i)
            side[i] = count[copies[i]]++;
    }

    // The ends at each place, counter-clockwise, copies by their side.
    struct End {
        Place place;
        double angle;
        int order;
        std::size_t id; ///< 2 i for the start of line i, 2 i + 1 for its end.
    };
    std::vector<End> allEnds;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isOpen(i))
            continue;
        for (const bool atStart : {true, false}) {
            // The reference direction's start puts the copies left to right counter-clockwise, its end clockwise.
            const int order = atStart == forwards[i] ? side[i] : -side[i];
            const Point2D at = atStart ? lines[i].vertices.front() : lines[i].vertices.back();
            // Copies leave as the first of them does, so that only their side tells them apart.
            const std::size_t first = copies[i];
            const double angle = leavingAngle(lines[first].vertices, atStart == (forwards[i] == forwards[first]));
            allEnds.push_back({placeOf(at), angle, order, 2 * i + (atStart ? 0 : 1)});
        }
    }
    std::ranges::sort(allEnds, {}, [](const End& end) { return std::tuple(end.place, end.angle, end.order); });
    std::vector<std::size_t> partner(2 * lines.size(), kNoPartner);
    const auto vertexAt = [&](std::size_t id) -> const Point& {
        const std::vector<Point>& vertices = lines[id / 2].vertices;
        return id % 2 == 0 ? vertices.front() : vertices.back();
    };
    const auto forEachPlace = [&](const auto& visit) {
        for (std::size_t first = 0, last = 0; first < allEnds.size(); first = last) {
            while (last < allEnds.size() && allEnds[last].place == allEnds[first].place)
                ++last;
            visit(std::span<const End>(allEnds.data() + first, last - first));
        }
    };
    // A line cut where it crosses a stroke goes on across it, whatever else ends there: its parts end at a point of
    // no stroke's own, leaving opposite each other.
    std::vector<std::size_t> across(2 * lines.size(), kNoPartner);
    forEachPlace([&](std::span<const End> ends) {
        std::vector<std::size_t> cutThere;
        for (std::size_t k = 0; k < ends.size(); ++k) {
            if (vertexAt(ends[k].id).betweenVertices)
                cutThere.push_back(k);
        }
        const std::size_t half = cutThere.size() / 2;
        const auto goesOnAcross = [&](std::size_t a) {
            const End& x = ends[cutThere[a]];
            const End& y = ends[cutThere[a + half]];
            return copies[x.id / 2] != copies[y.id / 2] && -std::cos(x.angle - y.angle) >= kGoesOnStraight.cosine;
        };
        if (half == 0 || cutThere.size() % 2 != 0 ||
            !std::ranges::all_of(std::views::iota(std::size_t{0}, half), goesOnAcross))
            return;
        for (std::size_t a = 0; a < half; ++a) {
            const std::size_t x = ends[cutThere[a]].id;
            const std::size_t y = ends[cutThere[a + half]].id;
            partner[x] = across[x] = y;
            partner[y] = across[y] = x;
        }
    });
    // Where a line ends at last, carried across the strokes that it crosses.
    const auto farEndOf = [&](std::size_t id) -> const Point& {
        id ^= 1U;
        for (std::size_t steps = 0; across[id] != kNoPartner && steps < lines.size(); ++steps)
            id = across[id] ^ 1U;
        return vertexAt(id);
    };
    forEachPlace([&](std::span<const End> atPlace) {
        std::vector<End> ends;
        std::ranges::copy_if(atPlace, std::back_inserter(ends),
                             [&](const End& end) { return across[end.id] == kNoPartner; });
        const auto copiesMeet = [&](std::size_t a, std::size_t b) {
            return copies[ends[a].id / 2] == copies[ends[b].id / 2];
        };
        if (ends.size() < 2)
            return;
        if (ends.size() == 3) {
            LineMeeting meeting;
            for (std::size_t k = 0; k < 3; ++k) {
                const Point& farEnd = farEndOf(ends[k].id);
                meeting[k].departure = ends[k].angle;
                meeting[k].line = copies[ends[k].id / 2];
                for (std::size_t other = 0; other < 3; ++other) {
                    meeting[k].farEndOn[other] =
                        other != k && distanceToLine(farEnd, lines[ends[other].id / 2].vertices) <= kJoinTolerance;
                }
            }
            if (const std::optional<LineSettlement> settled = settle(meeting)) {
                partner[ends[settled->first].id] = ends[settled->second].id;
                partner[ends[settled->second].id] = ends[settled->first].id;
            }
            return;
        }
        if (ends.size() % 2 != 0)
            return;
        if (ends.size() >= 4 && std::ranges::binary_search(crossings, ends[0].place)) {
            // Each line that goes on across the others leaves opposite the way it came.
            const std::size_t half = ends.size() / 2;
            if (std::ranges::none_of(std::views::iota(std::size_t{0}, half),
                                     [&](std::size_t a) { return copiesMeet(a, a + half); })) {
                for (std::size_t a = 0; a < half; ++a) {
                    partner[ends[a].id] = ends[a + half].id;
                    partner[ends[a + half].id] = ends[a].id;
                }
            }
            return;
        }
        // The two ways of pairing neighbours round the place.
        std::vector<std::vector<std::pair<std::size_t, std::size_t>>> pairings(ends.size() == 2 ? 1 : 2);
        for (std::size_t shift = 0; shift < pairings.size(); ++shift) {
            for (std::size_t k = shift; k < ends.size() + shift; k += 2)
                pairings[shift].emplace_back(k % ends.size(), (k + 1) % ends.size());
        }
        std::erase_if(pairings, [&](const auto& pairing) {
            return std::ranges::any_of(pairing, [&](const auto& pair) { return copiesMeet(pair.first, pair.second); });
        });
        if (pairings.size() != 1)
            return;
        for (const auto& [a, b] : pairings.front()) {
            partner[ends[a].id] = ends[b].id;
            partner[ends[b].id] = ends[a].id;
        }
    });

    // Each chain from its line of the smallest key, that line in its own direction.
    std::vector<bool> used(lines.size(), false);
    PolylineMap joined;
    for (std::size_t first = 0; first < lines.size(); ++first) {
        if (used[first])
            continue;
        if (!isOpen(first)) {
            used[first] = true;
            joined.emplace(static_cast<int>(joined.size()), std::move(lines[first]));
            continue;
        }
        // Back from its start as far as the chain goes, then forwards from there.
        std::size_t entry = 2 * first;
        for (std::size_t steps = 0; partner[entry] != kNoPartner && partner[entry] / 2 != first && steps < lines.size();
             ++steps)
            entry = partner[entry] ^ 1U;
        if (partner[entry] != kNoPartner && partner[entry] / 2 == first)
            entry = 2 * first;
        Polyline chain;
        chain.number = lines[first].number;
        for (std::size_t at = entry;;) {
            Polyline& line = lines[at / 2];
            used[at / 2] = true;
            std::vector<Point> vertices = line.vertices;
            if (at % 2 == 1)
                std::ranges::reverse(vertices);
            chain.vertices.insert(chain.vertices.end(), vertices.begin() + (chain.vertices.empty() ? 0 : 1),
                                  vertices.end());
            chain.bounds = chain.vertices.size() == vertices.size() ? line.bounds : chain.bounds.united(line.bounds);
            const std::size_t next = partner[at ^ 1U];
            if (next == kNoPartner || used[next / 2])
                break;
            at = next;
        }
        leaveOutCrossings(chain.vertices);
        joined.emplace(static_cast<int>(joined.size()), std::move(chain));
    }
    record.internalLines = std::move(joined);
}

} // namespace

std::vector<DxfPieces> PlotAnalyse::Place_Contenu()
{
    Records records;
    records.reserve(static_cast<std::size_t>(Groupes.Get_Nb_Elements() + Groupes_Pen_Path.Get_Nb_Elements()));
    for (const auto& group : Groupes) {
        Epure_Groupe(group.get());
        Place_Groupe(records, group.get());
    }
    for (const auto& group : Groupes_Pen_Path)
        Place_Groupe(records, group.get());
    return records.take();
}

void PlotAnalyse::Place_Groupe(Records& records, GroupeAnalyse* group)
{
    // The pieces are the areas that the lines enclose, found from where the lines lie, and the rest lies inside them;
    // what encloses nothing is lines alone.
    const GroupFaces& faces = piecesOf(*group);
    LooseLineSet looseLines(*group);
    if (faces.pieces.empty()) {
        for (PointCheminVoisin* line : faces.innerLines)
            looseLines.add(line);
        DxfPieces record;
        Place_Groupe_Detail(record, group);
        joinLinesEndToEnd(record, m_crossings);
        records.add(std::move(record));
        return;
    }

    std::vector<Walked> pieces;
    for (const auto& outline : faces.pieces)
        Place_Gabarit(pieces.emplace_back(outline.get()).record, *outline);
    for (const Walked& piece : pieces) {
        for (const PointCheminVoisin* link : *piece.walk)
            looseLines.take(link);
    }
    for (PointCheminVoisin* line : faces.innerLines)
        looseLines.add(line);
    for (Walked& piece : pieces)
        takeTicks(piece.record, group->Liens);

    const bool byOutline = m_source == Source_Plot_File && pieces.size() > 1;
    for (Walked& piece : pieces) {
        group->Reperes.Vider();
        Place_Groupe_Detail(piece.record, group, byOutline);
    }
    // A cut file lowers its knife before it moves to the first point of a piece, so a cut runs in from where the last
    // one ended: that is no line of the piece.
    if (m_source == Source_Plot_File)
        takeLinesReachingOut(pieces, group->Liens);
    for (Walked& piece : pieces) {
        joinLinesEndToEnd(piece.record, m_crossings);
        if (!records.hasOneLike(piece.record))
            records.add(std::move(piece.record));
    }
}

/// A loose line goes to the first record of its group that holds it; a pen line goes to every one. Where the group
/// has several pieces, their rectangles may overlap, and a plotted line goes to a piece whose outline holds most of it.
void PlotAnalyse::Place_Groupe_Detail(DxfPieces& record, GroupeAnalyse* group, bool byOutline)
{
    const auto place = [&record, byOutline](const PointCheminVoisin* link) {
        if (!byOutline || record.outlines.empty())
            return Place_Lien(record, link);
        // A line goes where most of it lies, all of it, whatever strokes cross it on the way.
        double inside = 0.0;
        double length = 0.0;
        for (const PointCheminVoisin* part : partsOfItsLine(link)) {
            const std::vector<Point> stretch = polylineOf(*part).vertices;
            inside += lengthInside(stretch, ringOf(record));
            length += lengthOf(stretch);
        }
        return 2.0 * inside >= length && addInternalLine(record, lineOf(*link));
    };
    if (record.outlines.empty())
        group->Liens.Retirer_Si(place);
    else
        group->Liens.offerWithin(FileRectangle(record.outlines.at(kOutlineKey).bounds), place);

    for (const PlotPath* path : group->Pen_Paths)
        Place_Pen_Path(record, path);
    for (const GroupeAnalyse* detail : group->Details)
        Place_GroupePunch(detail);
}

void PlotAnalyse::Place_GroupePunch(const GroupeAnalyse* detail)
{
    const auto found = std::ranges::find(Petits_Groupes, detail, [](const auto& group) { return group.get(); });
    if (found == Petits_Groupes.end())
        return;
    Groupes_Integres.Ajouter_Debut(std::move(*found));
    Petits_Groupes.Retirer(nullptr);
}

} // namespace OrvelSystem::Import
