#include "PlotAnalyse/GroupFaces.h"

#include "PlotAnalyse/OutlineMarks.h"
#include "PlotAnalyse/PlotAnalyse.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace OrvelSystem::Import {

namespace {

using Link = PointCheminVoisin;

/// The direction in which a link leaves its node, in radians.
double departure(const Link& link)
{
    const std::vector<Point> points = stretchOf(link);
    for (const Point& point : points) {
        if (!point.equals(points.front()))
            return std::atan2(point.y - points.front().y, point.x - points.front().x);
    }
    return 0.0;
}

/// The ways out of each node, counter-clockwise. Two strokes that leave in one direction are one edge plotted twice;
/// their order at one end is the reverse of that at the other, as though they lay side by side.
class Turns
{
public:
    Turns(const std::vector<PointChemin*>& nodes, const std::unordered_set<const Link*>& excluded)
    {
        for (PointChemin* node : nodes) {
            std::vector<std::tuple<double, double, Link*>> ways;
            for (Link& link : node->Voisins) {
                if (link.Actif && !excluded.contains(&link))
                    ways.emplace_back(departure(link), link.Avoir_Sequence_Num(), &link);
            }
            std::ranges::sort(ways, [](const auto& a, const auto& b) {
                return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
            });
            std::vector<Link*>& around = m_around[node];
            for (const auto& way : ways) {
                m_rank[std::get<2>(way)] = around.size();
                around.push_back(std::get<2>(way));
            }
        }
    }

    const std::vector<Link*>& around(const PointChemin* node) const { return m_around.at(node); }

    /// After `arrival`, the sharpest turn to the left: the way out just clockwise of the way back.
    Link* after(const Link* arrival) const
    {
        const Link* back = arrival->Avoir_Inverse();
        const std::vector<Link*>& ways = m_around.at(back->node());
        return ways[(m_rank.at(back) + ways.size() - 1) % ways.size()];
    }

private:
    std::unordered_map<const PointChemin*, std::vector<Link*>> m_around;
    std::unordered_map<const Link*, std::size_t> m_rank;
};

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

/// Every way out is taken by exactly one face.
std::vector<Face> faces(const std::vector<PointChemin*>& nodes, const Turns& turns,
                        std::unordered_map<const Link*, std::size_t>& faceOf)
{
    std::vector<Face> found;
    for (const PointChemin* node : nodes) {
        for (Link* first : turns.around(node)) {
            if (faceOf.contains(first))
                continue;
            Face& face = found.emplace_back();
            for (Link* link = first; !faceOf.contains(link); link = turns.after(link)) {
                faceOf[link] = found.size() - 1;
                face.links.push_back(link);
            }
            const std::vector<Point> ring = ringOf(face.links);
            face.encloses = doubleSignedArea(ring) > 0.0 && !enclosesNothing(ring);
        }
    }
    return found;
}

/// Whether a link leaves its node from one end of its stroke.
bool leavesAnEnd(const Link& link)
{
    return link.Depart->Parametre == 0.0 || link.Depart->Parametre == 1.0;
}

/// Where a stroke's outline goes on after `arrival`: along the same stroke, or else into the one other stroke that
/// ends where it ends. Null where three or more strokes end at one place, since which two belong together is open.
Link* nextAlongRing(const Link* arrival)
{
    PointChemin* node = arrival->farNode();
    const Link* back = arrival->Avoir_Inverse();
    Link* next = nullptr;
    if (!leavesAnEnd(*back)) {
        for (Link& link : node->Voisins) {
            if (link.Actif && link.Depart == arrival->Arrivee && &link != back)
                next = &link;
        }
        return next;
    }
    int ends = 0;
    for (Link& link : node->Voisins) {
        if (link.Actif && leavesAnEnd(link)) {
            ++ends;
            if (&link != back)
                next = &link;
        }
    }
    return ends == 2 ? next : nullptr;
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
std::vector<Ring> strokeRings(const std::vector<PointChemin*>& nodes)
{
    std::vector<Ring> rings;
    std::unordered_set<const Link*> seen;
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
                link = nextAlongRing(link);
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
    t_NIntListe<Point> points;
    link.stroke().Intermediaires(link.Depart->Parametre, link.Arrivee->Parametre, points);
    return {points.begin(), points.end()};
}

bool enclosesNothing(const std::vector<Point>& ring)
{
    double perimeter = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        perimeter += ring[i].distance(ring[i + 1]);
    return std::abs(doubleSignedArea(ring)) <= 2.0 * PlotAnalyse::Tolerance_Proximite * perimeter;
}

bool branches(const GroupeAnalyse& group)
{
    return std::ranges::any_of(group.Gabarits, [](const auto& outline) {
        return std::ranges::any_of(*outline, [](const Link* link) { return link->node()->isJunction(); });
    });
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

    // Strokes that close a ring end to end are an outline, whatever the lines on it enclose against it; the areas
    // between the other lines settle only what is left.
    std::vector<Ring> candidates = strokeRings(nodes);
    for (const Ring& ring : candidates)
        std::ranges::for_each(ring.links, place);

    // A line with an enclosed area on both sides lies inside a piece.
    {
        std::unordered_map<const Link*, std::size_t> faceOf;
        const Turns turns(nodes, placed);
        const std::vector<Face> all = faces(nodes, turns, faceOf);
        const auto encloses = [&](const Link* link) { return all[faceOf.at(link)].encloses; };
        for (const PointChemin* node : nodes) {
            for (Link* link : turns.around(node)) {
                if (!lines.contains(link) && encloses(link) && encloses(link->Avoir_Inverse()))
                    takeAsLine(link);
            }
        }
    }

    // Without the lines inside, each other piece is one area.
    {
        std::unordered_map<const Link*, std::size_t> faceOf;
        for (Face& face : faces(nodes, Turns(nodes, placed), faceOf)) {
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
    for (const Ring& candidate : candidates) {
        if (std::ranges::any_of(outlines, [&](const Ring* outer) {
                return within(candidate.bounds, *outer) && liesWithin(candidate.points, outer->points);
            })) {
            std::ranges::for_each(candidate.links, takeAsLine);
            continue;
        }
        outlines.push_back(&candidate);
        auto& piece = result.pieces.emplace_back(std::make_unique<GabaritAnalyse>());
        for (Link* link : candidate.links)
            piece->Ajouter_Fin(link);
    }

    // What is left reaches out of a piece, or closes an area against the outside of its outline, and is drawn on it;
    // unless it is a piece's outline plotted again.
    const auto alongAnOutline = [&](const Link& link) {
        // Its points and the middles between them, since a line across a piece starts and ends on the outline.
        std::vector<Point> stretch;
        FileRectangle bounds;
        for (const Point& point : stretchOf(link)) {
            if (!stretch.empty())
                stretch.push_back((stretch.back() + point) / 2.0);
            stretch.push_back(point);
            bounds.Englobe(point);
        }
        return std::ranges::any_of(outlines, [&](const Ring* outline) {
            return within(bounds, *outline) && std::ranges::all_of(stretch, [&](const Point& point) {
                       return distanceToRing({point}, outline->points) <= PlotAnalyse::Tolerance_Proximite;
                   });
        });
    };
    for (PointChemin* node : nodes) {
        for (Link& link : node->Voisins) {
            if (link.Actif && !placed.contains(&link) && !alongAnOutline(link))
                takeAsLine(&link);
        }
    }
    return result;
}

} // namespace OrvelSystem::Import
