#include "PlotAnalyse/GroupFaces.h"

#include "PlotAnalyse/MeetingRules.h"
#include "PlotAnalyse/OutlineMarks.h"
#include "PlotAnalyse/PlanarGraph.h"
#include "PlotAnalyse/PlotAnalyse.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace OrvelSystem::Import {

namespace {

using Link = PointCheminVoisin;

struct Face {
    std::vector<Link*> links;
    bool encloses = false; ///< Something lies on its left.
};

std::vector<Point> ringOf(const std::vector<Link*>& links)
{
    std::vector<Point> ring;
    for (const Link* link : links) {
        for (const Point& point : stretchOf(*link)) {
            if (ring.empty() || !point.equals(ring.back(), PlotAnalyse::Tolerance_Proximite))
                ring.push_back(point);
        }
    }
    return ring;
}

/// The areas that the active links enclose, less the links set aside, each found once by going round the planar graph
/// of the links; `faceOf` tells which lies on the left of each link, and `around` holds the links node by node, each
/// node's counter-clockwise. Two strokes that leave in one direction are one edge plotted twice; their order at one
/// end is the reverse of that at the other, as though they lay side by side.
std::vector<Face> faces(const std::vector<PointChemin*>& nodes, const std::unordered_set<const Link*>& excluded,
                        std::unordered_map<const Link*, std::size_t>& faceOf, std::vector<Link*>& around)
{
    std::unordered_map<const PointChemin*, std::uint32_t> nodeIds;
    std::vector<Point2D> places;
    for (const PointChemin* node : nodes) {
        nodeIds.emplace(node, static_cast<std::uint32_t>(places.size()));
        places.emplace_back(*node);
    }
    // Each link once, its inverse the other side of the same edge.
    std::vector<Link*> linkOfSide;
    std::vector<PlanarGraph::Edge> edges;
    std::vector<double> tie;
    std::unordered_set<const Link*> added;
    for (PointChemin* node : nodes) {
        for (Link& link : node->Voisins) {
            if (!link.Actif || excluded.contains(&link) || added.contains(&link))
                continue;
            Link* inverse = link.Avoir_Inverse();
            added.insert(&link);
            added.insert(inverse);
            // Where it leaves each end is its first point apart from that end.
            std::vector<Point> stretch = stretchOf(link);
            if (stretch.size() < 2)
                stretch = {Point(node->x, node->y), Point(link.farNode()->x, link.farNode()->y)};
            const auto apart = [](const Point& end) { return [&end](const Point& p) { return !p.equals(end); }; };
            const auto first = std::find_if(stretch.begin() + 1, stretch.end(), apart(stretch.front()));
            const auto last = std::find_if(stretch.rbegin() + 1, stretch.rend(), apart(stretch.back())).base();
            std::vector<Point2D> points{stretch.front()};
            if (first < last)
                points.insert(points.end(), first, last);
            points.emplace_back(stretch.back());
            edges.push_back({std::move(points), nodeIds.at(node), nodeIds.at(link.farNode()), 1});
            linkOfSide.push_back(&link);
            linkOfSide.push_back(inverse);
            tie.push_back(link.Avoir_Sequence_Num());
            tie.push_back(inverse->Avoir_Sequence_Num());
        }
    }
    const PlanarGraph graph(std::move(places), std::move(edges), std::move(tie));

    // In the order of the nodes, and round each from the way out that comes first, counter-clockwise.
    std::vector<Face> found;
    std::vector<bool> seen(graph.faces().size(), false);
    for (std::uint32_t node = 0; node < graph.nodes().size(); ++node) {
        for (const PlanarGraph::Side first : graph.sidesLeaving(node)) {
            around.push_back(linkOfSide[first]);
            if (seen[graph.faceOf(first)])
                continue;
            seen[graph.faceOf(first)] = true;
            Face& face = found.emplace_back();
            PlanarGraph::Side side = first;
            do {
                faceOf[linkOfSide[side]] = found.size() - 1;
                face.links.push_back(linkOfSide[side]);
                side = graph.next(side);
            } while (side != first);
            const std::vector<Point> ring = ringOf(face.links);
            face.encloses = doubleSignedArea(ring) > 0.0 && !enclosesNothing(ring);
        }
    }
    return found;
}

/// Where three or more strokes end at one place, the strokes alone leave open which two of them the outline runs
/// along. What is drawn there may settle it: a notch tick stands square to the outline, and a seam line extended past
/// its corner runs on along the outline's stroke. The outline is then that pair, and each other stroke, with the
/// strokes that it joins end to end, is a line drawn on the piece.
struct StrokeEndPairs {
    /// From the way back along the stroke arrived by to the way on; both ways round.
    std::unordered_map<const Link*, Link*> partner;
    /// The links of the lines that end there, both ways.
    std::unordered_set<const Link*> lines;
};

StrokeEndPairs settledMeetings(const std::vector<PointChemin*>& nodes)
{
    // What each meeting shows, settled from the strongest evidence down, and among equals from the place that comes
    // first by position, so that the answer depends on the drawing alone.
    struct Shown {
        Evidence evidence;
        double x, y;
        Link* in;
        Link* out;
        std::vector<Link*> ends;
    };
    std::vector<Shown> meetings;
    for (PointChemin* node : nodes) {
        std::vector<Link*> ends = endsAt(node, {});
        if (ends.size() < 3)
            continue;
        if (const std::optional<Settlement> settled = settle(meetingAt(node, ends)))
            meetings.push_back({settled->evidence, node->x, node->y, settled->in, settled->out, std::move(ends)});
    }
    std::ranges::sort(meetings, {}, [](const Shown& shown) { return std::tie(shown.evidence, shown.x, shown.y); });

    StrokeEndPairs shown;
    const auto isOutline = [&shown](const Link* link) {
        return shown.partner.contains(link) || shown.partner.contains(link->Avoir_Inverse());
    };
    // A line goes on through places where it meets only the next of its strokes, up to where the outline runs.
    const auto setAsideLine = [&](Link* link) {
        while (link && !shown.lines.contains(link) && !isOutline(link)) {
            shown.lines.insert(link);
            shown.lines.insert(link->Avoir_Inverse());
            Link* next = nullptr;
            if (!leavesAnEnd(*link->Avoir_Inverse()))
                next = onAlongItsStroke(link);
            else if (const std::vector<Link*> there = endsAt(link->farNode(), {}); there.size() == 2)
                next = there[0] == link->Avoir_Inverse() ? there[1] : there[0];
            link = next;
        }
    };
    // Where two places disagree, the stronger evidence holds: a stroke that it shows to be a line is no way of the
    // outline at the other place, nor one that it shows to be the outline a line.
    for (const Shown& meeting : meetings) {
        if (shown.lines.contains(meeting.in) || shown.lines.contains(meeting.out))
            continue;
        shown.partner[meeting.in] = meeting.out;
        shown.partner[meeting.out] = meeting.in;
        for (Link* end : meeting.ends) {
            if (end != meeting.in && end != meeting.out)
                setAsideLine(end);
        }
    }
    return shown;
}

/// Where a stroke's outline goes on after `arrival`: along the same stroke, or else into the one other stroke that
/// ends where it ends, or the one that what is drawn there pairs it with. Null where three or more strokes end at one
/// place and nothing shows which two belong together.
Link* nextAlongRing(const Link* arrival, const StrokeEndPairs& shown)
{
    PointChemin* node = arrival->farNode();
    const Link* back = arrival->Avoir_Inverse();
    if (!leavesAnEnd(*back))
        return onAlongItsStroke(arrival);
    if (const auto paired = shown.partner.find(back); paired != shown.partner.end())
        return paired->second;
    const std::vector<Link*> ends = endsAt(node, shown.lines);
    if (ends.size() != 2 || std::ranges::find(ends, back) == ends.end())
        return nullptr;
    return ends[0] == back ? ends[1] : ends[0];
}

/// A closed walk and the points along it.
struct Ring {
    std::vector<Link*> links;
    std::vector<Point> points;
    FileRectangle bounds;
    double area = 0.0;
};

Ring ringFrom(std::vector<Link*> links)
{
    Ring ring;
    ring.links = std::move(links);
    ring.points = ringOf(ring.links);
    ring.area = std::abs(doubleSignedArea(ring.points));
    for (const Point& point : ring.points)
        ring.bounds.Englobe(point);
    return ring;
}

/// The rings of strokes that meet each other end to end, counter-clockwise. An outline is plotted so, in one stroke or
/// several, while the lines on a piece end on its outline, mostly part way along one of its strokes.
std::vector<Ring> strokeRings(const std::vector<PointChemin*>& nodes, const StrokeEndPairs& shown,
                              const std::unordered_set<const Link*>& placed)
{
    std::vector<Ring> rings;
    std::unordered_set<const Link*> seen(shown.lines.begin(), shown.lines.end());
    seen.insert(placed.begin(), placed.end());
    for (PointChemin* node : nodes) {
        for (Link& first : node->Voisins) {
            if (!first.Actif || seen.contains(&first))
                continue;
            std::vector<Link*> links;
            Link* link = &first;
            while (link && !seen.contains(link)) {
                seen.insert(link);
                seen.insert(link->Avoir_Inverse());
                links.push_back(link);
                link = nextAlongRing(link, shown);
            }
            if (link != &first)
                continue;
            if (const std::vector<Point> points = ringOf(links); enclosesNothing(points))
                continue;
            else if (doubleSignedArea(points) < 0.0) {
                std::ranges::reverse(links);
                for (Link*& each : links)
                    each = each->Avoir_Inverse();
            }
            rings.push_back(ringFrom(std::move(links)));
        }
    }
    return rings;
}

/// Pieces cut on a line that they share are plotted with that line drawn once, as the knife cuts it once, and a line
/// drawn once across a piece looks the same. Their names tell them apart: an area that holds a name, and whose every
/// edge has either the outside or another such area beyond it, with one such area at least, is a piece by itself.
/// Lines that hang into an area from its edge are drawn on it and are left out of its ring.
std::vector<Ring> namedAreasApart(const std::vector<PointChemin*>& nodes, const std::vector<Point>& names)
{
    if (names.size() < 2)
        return {};
    std::unordered_map<const Link*, std::size_t> faceOf;
    std::vector<Link*> around;
    const std::vector<Face> all = faces(nodes, {}, faceOf, around);
    std::vector<Ring> rings(all.size());
    std::vector<bool> named(all.size(), false);
    for (std::size_t face = 0; face < all.size(); ++face) {
        if (!all[face].encloses)
            continue;
        std::vector<Link*> edges;
        for (Link* link : all[face].links) {
            if (faceOf.at(link->Avoir_Inverse()) != face)
                edges.push_back(link);
        }
        // One ring round the area, through each place once.
        std::unordered_set<const PointChemin*> left;
        if (!std::ranges::all_of(edges, [&](const Link* link) { return left.insert(link->node()).second; }))
            continue;
        rings[face] = ringFrom(std::move(edges));
    }
    // Each name looked for only in the areas whose rectangles hold it, since pieces that touch make one group of
    // hundreds of areas and names.
    RectangleIndex areas;
    for (const Ring& ring : rings)
        areas.add(ring.links.empty() || isPunchSized(ring.bounds) ? FileRectangle() : ring.bounds);
    for (const Point& at : names) {
        for (const int face : areas.holding(FileRectangle(at))) {
            if (!named[face] && liesWithin({at}, rings[face].points))
                named[face] = true;
        }
    }
    std::vector<Ring> apart;
    for (std::size_t face = 0; face < all.size(); ++face) {
        if (!named[face])
            continue;
        bool besideAnother = false;
        bool besideUnnamed = false;
        for (const Link* link : rings[face].links) {
            const std::size_t beyond = faceOf.at(link->Avoir_Inverse());
            besideAnother = besideAnother || named[beyond];
            besideUnnamed = besideUnnamed || (!named[beyond] && all[beyond].encloses);
        }
        if (besideAnother && !besideUnnamed)
            apart.push_back(std::move(rings[face]));
    }
    return apart;
}

/// The nodes joined to the outlines' by active links.
std::vector<PointChemin*> nodesOf(const GroupeAnalyse& group)
{
    std::vector<PointChemin*> nodes;
    std::unordered_set<const PointChemin*> seen;
    const auto reach = [&](PointChemin* node) {
        if (seen.insert(node).second)
            nodes.push_back(node);
    };
    for (const auto& outline : group.Gabarits) {
        for (const Link* link : *outline)
            reach(link->node());
    }
    for (std::size_t next = 0; next < nodes.size(); ++next) {
        for (const Link& link : nodes[next]->Voisins) {
            if (link.Actif)
                reach(link.farNode());
        }
    }
    return nodes;
}

} // namespace

std::vector<Point> stretchOf(const PointCheminVoisin& link)
{
    return link.stroke().Intermediaires(link.Depart->Parametre, link.Arrivee->Parametre);
}

PointCheminVoisin* onAlongItsStroke(const PointCheminVoisin* arrival)
{
    const Link* back = arrival->Avoir_Inverse();
    Link* next = nullptr;
    for (Link& link : arrival->farNode()->Voisins) {
        if (link.Actif && link.Depart == arrival->Arrivee && &link != back)
            next = &link;
    }
    return next;
}

bool strokesOnlyCrossAt(const PointChemin* node)
{
    int active = 0;
    for (const Link& link : node->Voisins) {
        if (leavesAnEnd(link))
            return false;
        active += link.Actif ? 1 : 0;
    }
    return active == 2 || active == 4;
}

std::vector<PointCheminVoisin*> wayThroughCrossings(PointCheminVoisin* first)
{
    std::vector<Link*> way{first};
    while (way.back()->farNode() != first->node() && strokesOnlyCrossAt(way.back()->farNode())) {
        Link* next = onAlongItsStroke(way.back());
        if (!next || std::ranges::find(way, next) != way.end())
            break;
        way.push_back(next);
    }
    return way;
}

bool enclosesNothing(const std::vector<Point>& ring)
{
    double perimeter = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        perimeter += ring[i].distance(ring[i + 1]);
    return std::abs(doubleSignedArea(ring)) <= 2.0 * PlotAnalyse::Tolerance_Proximite * perimeter;
}

const GroupFaces& piecesOf(GroupeAnalyse& group)
{
    if (!group.faces)
        group.faces = std::make_shared<GroupFaces>(group.Gabarits.Est_Vide() ? GroupFaces{} : facesOf(group));
    return *group.faces;
}

GroupFaces facesOf(const GroupeAnalyse& group)
{
    const std::vector<PointChemin*> nodes = nodesOf(group);
    GroupFaces result;
    // What the areas are looked for without: the rings of strokes, and the lines found so far.
    std::unordered_set<const Link*> placed;
    const auto place = [&placed](Link* link) {
        placed.insert(link);
        placed.insert(link->Avoir_Inverse());
    };
    std::unordered_set<const Link*> lines;
    const auto takeAsLine = [&](Link* link) {
        if (!lines.contains(link)) {
            lines.insert(link);
            lines.insert(link->Avoir_Inverse());
            place(link);
            // In the direction in which it was plotted.
            const bool forwards = link->Depart->Parametre < link->Arrivee->Parametre;
            result.innerLines.push_back(forwards ? link : link->Avoir_Inverse());
        }
    };

    // Named pieces cut on a shared line come first. Then strokes that close a ring end to end are an outline,
    // whatever the lines on it enclose against it; the areas between the other lines settle only what is left.
    std::vector<Ring> candidates = namedAreasApart(nodes, group.namePlaces);
    for (const Ring& ring : candidates)
        std::ranges::for_each(ring.links, place);
    const StrokeEndPairs shown = settledMeetings(nodes);
    for (Ring& ring : strokeRings(nodes, shown, placed)) {
        std::ranges::for_each(ring.links, place);
        candidates.push_back(std::move(ring));
    }
    // What is drawn where strokes meet shows which of them are lines, and which the outline follows.
    for (PointChemin* node : nodes) {
        for (Link& link : node->Voisins) {
            if (link.Actif && shown.lines.contains(&link) && !placed.contains(&link))
                takeAsLine(&link);
        }
    }
    const auto shownAsOutline = [&shown](const Link* link) {
        return shown.partner.contains(link) || shown.partner.contains(link->Avoir_Inverse());
    };

    // A line with an enclosed area on both sides lies inside a piece.
    {
        std::unordered_map<const Link*, std::size_t> faceOf;
        std::vector<Link*> around;
        const std::vector<Face> all = faces(nodes, placed, faceOf, around);
        const auto encloses = [&](const Link* link) { return all[faceOf.at(link)].encloses; };
        for (Link* link : around) {
            if (!lines.contains(link) && !shownAsOutline(link) && encloses(link) && encloses(link->Avoir_Inverse()))
                takeAsLine(link);
        }
    }

    // Without the lines inside, each other piece is one area.
    {
        std::unordered_map<const Link*, std::size_t> faceOf;
        std::vector<Link*> around;
        for (Face& face : faces(nodes, placed, faceOf, around)) {
            if (face.encloses) {
                std::ranges::for_each(face.links, place);
                candidates.push_back(ringFrom(std::move(face.links)));
            }
        }
    }

    // A ring or an area inside a larger one is drawn on that piece.
    std::ranges::stable_sort(candidates, std::greater(), &Ring::area);
    std::vector<const Ring*> outlines;
    const auto within = [](const FileRectangle& inner, const Ring& outer) {
        const double slack = PlotAnalyse::Tolerance_Proximite;
        return inner.xMin >= outer.bounds.xMin - slack && inner.xMax <= outer.bounds.xMax + slack &&
               inner.yMin >= outer.bounds.yMin - slack && inner.yMax <= outer.bounds.yMax + slack;
    };
    // A shape no wider and no taller than a punch, drawn against a piece, is a mark on it: a notch drawn as a V each
    // way across the edge closes one area inside the piece and one outside.
    for (const Ring& candidate : candidates) {
        if ((!outlines.empty() && isPunchSized(candidate.bounds) && !isPunchSized(outlines.front()->bounds)) ||
            std::ranges::any_of(outlines, [&](const Ring* outer) {
                return within(candidate.bounds, *outer) && liesWithin(candidate.points, outer->points);
            })) {
            std::ranges::for_each(candidate.links, takeAsLine);
            continue;
        }
        outlines.push_back(&candidate);
        // From its lowest node, so that where the outline starts does not follow how the plotter drew it.
        const auto lowest = std::ranges::min_element(
            candidate.links, {}, [](const Link* link) { return std::pair(link->node()->x, link->node()->y); });
        auto& piece = result.pieces.emplace_back(std::make_unique<GabaritAnalyse>());
        for (std::size_t k = 0; k < candidate.links.size(); ++k)
            piece->Ajouter_Fin(candidate.links[(static_cast<std::size_t>(lowest - candidate.links.begin()) + k) %
                                               candidate.links.size()]);
    }

    // What is left reaches out of a piece, or closes an area against the outside of its outline, or runs along it as
    // the side of another shape drawn there does, and is drawn on it. An outline plotted again was taken once when
    // the strokes were joined.
    for (PointChemin* node : nodes) {
        for (Link& link : node->Voisins) {
            if (link.Actif && !placed.contains(&link))
                takeAsLine(&link);
        }
    }
    return result;
}

} // namespace OrvelSystem::Import
