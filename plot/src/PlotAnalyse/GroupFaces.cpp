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

    // A line with an enclosed area on both sides lies inside a piece.
    std::unordered_set<const Link*> inside;
    GroupFaces result;
    {
        std::unordered_map<const Link*, std::size_t> faceOf;
        const Turns turns(nodes, inside);
        const std::vector<Face> all = faces(nodes, turns, faceOf);
        const auto encloses = [&](const Link* link) { return all[faceOf.at(link)].encloses; };
        for (const PointChemin* node : nodes) {
            for (Link* link : turns.around(node)) {
                if (!inside.contains(link) && encloses(link) && encloses(link->Avoir_Inverse())) {
                    inside.insert(link);
                    inside.insert(link->Avoir_Inverse());
                    // In the direction in which it was plotted.
                    const bool forwards = link->Depart->Parametre < link->Arrivee->Parametre;
                    result.innerLines.push_back(forwards ? link : link->Avoir_Inverse());
                }
            }
        }
    }

    // Without the lines inside, each piece is one area.
    std::unordered_map<const Link*, std::size_t> faceOf;
    for (const Face& face : faces(nodes, Turns(nodes, inside), faceOf)) {
        if (!face.encloses)
            continue;
        auto& piece = result.pieces.emplace_back(std::make_unique<GabaritAnalyse>());
        for (Link* link : face.links)
            piece->Ajouter_Fin(link);
    }
    return result;
}

} // namespace OrvelSystem::Import
