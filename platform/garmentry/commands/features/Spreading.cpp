#include "garmentry/commands/features/Spreading.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/geometry/Loops.h"
#include "garmentry/geometry/Spread.h"
#include "garmentry/model/Grading.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace OrvelSystem {
namespace {

/// An edge that crosses all the slashes needs this many curves to bend with them.
constexpr double kCurvesAcross = 8.0;
/// A straight edge that bends by less stays straight, in centimetres.
constexpr double kLeastBend = 1e-6;
constexpr double kLengthTolerance = 1e-8;
constexpr int kMostIterations = 30;
/// A side that gains less than this for each centimetre of gap runs along the slashes, and cannot be spread.
constexpr double kLeastResponse = 0.05;

/// Both run the same way, across the slashes, and A in its path's direction.
struct FacingSides {
    SideGain a;
    /// Without an edge, it is the point about which a fan opens.
    SideGain b;

    bool isFan() const { return !b.side.via; }
};

bool touch(const Run& a, const Run& b)
{
    return a.from == b.from || a.from == b.to || a.to == b.from || a.to == b.to;
}

/// The side that lies widest across from a forward one. A triangle has none, and gives its far corner.
std::optional<Run> sideFacing(const Shape& shape, const Run& side)
{
    const Path& loop = *shape.pathOf(side.via);
    const std::vector<Id> own = shape.edgesOf(side);
    const Point2D chord = chordOf(shape, side).vector();
    std::optional<Run> facing;
    double widest = kSamePlace;
    for (const Run& other : sidesOf(loop, [&](Id edge) { return std::ranges::count(own, edge) == 0; })) {
        if (const double width = -chordOf(shape, other).vector().dot(chord); width > widest && !touch(side, other)) {
            widest = width;
            facing = other;
        }
    }

    const Line2D base(shape.vertex(side.from)->position, shape.vertex(side.to)->position);
    const auto height = [&](const Vertex& vertex) {
        return std::ranges::count(own, vertex.edge) > 0 ? 0.0 : std::abs(base.signedDistance(vertex.position));
    };
    if (const Vertex& apex = *std::ranges::max_element(loop.vertices, {}, height); !facing && height(apex) > kFlatness)
        facing = Run{apex.id, apex.id, {}};
    return facing;
}

std::optional<FacingSides> facingSidesOf(const Shape& shape, std::span<const SideGain> gains)
{
    FacingSides sides{gains.front(), gains.size() > 1 ? gains.back() : SideGain()};
    sides.a.side = forwards(shape, sides.a.side);
    if (!boundsCloth(shape.pathOf(sides.a.side.via)) || chordOf(shape, sides.a.side).vector().module() <= kFlatness)
        return std::nullopt;
    const auto facing = gains.size() > 1 ? forwards(shape, sides.b.side) : sideFacing(shape, sides.a.side);
    if (!facing || touch(sides.a.side, *facing))
        return std::nullopt;
    sides.b.side = facing->reversed();
    return sides;
}

bool bendsWithCloth(const Path& path, std::size_t edge)
{
    return path.role == Path::Role::Outline || path.role == Path::Role::SewLine || path.edge(edge).isCurve();
}

/// The slashes through one size.
class SlashedShape
{
public:
    SlashedShape(const Shape& shape, const FacingSides& sides)
        : m_shape(shape), m_sides(sides), m_spread(shape.chain(sides.a.side), chainOfB())
    {
        for (const Path& path : shape.paths) {
            for (std::size_t i = 0; i < path.edgeCount(); ++i)
                m_shares[path.vertices[i].edge] = m_spread.shareAt(path.edge(i).pointAt(0.5));
        }
        shape.forEachPoint([&](Id id, Point2D position) { m_shares.try_emplace(id, m_spread.shareAt(position)); });
        shareOutOutline();
    }

    /// Into how many curves an edge has to be cut.
    int curvesFor(const Path& path, std::size_t edge) const
    {
        const double middle = m_shares.at(path.vertices[edge].edge);
        // The edges beside a fan's hinge are whole strips, although the hinge has every share.
        if (path.indexOfEdge(m_sides.a.side.via) && (middle == 0.0 || middle == 1.0))
            return 1;
        const double span = m_shares.at(path.vertices[path.next(edge)].id) - m_shares.at(path.vertices[edge].id);
        return bendsWithCloth(path, edge) ? roundToNearest(std::abs(span) * kCurvesAcross) : 1;
    }

    /// Gaps do not lie along a slanted side, so they are widened until the sides measure what they should.
    std::optional<Shape> spread()
    {
        constexpr double kProbe = 1e-4;
        const std::array gains{m_sides.a.gain, m_sides.b.gain};
        const std::array before = lengthsIn(m_shape);
        std::array gaps = gains;
        for (int i = 0; i < kMostIterations; ++i) {
            Shape result = openedBy(gaps[0], gaps[1]);
            const std::array lengths = lengthsIn(result);
            const auto excess = [&](std::size_t side) { return lengths[side] - before[side] - gains[side]; };
            if (std::abs(excess(0)) + std::abs(excess(1)) <= kLengthTolerance)
                return result;

            const std::array probed = lengthsIn(openedBy(gaps[0] + kProbe, gaps[1] + kProbe));
            for (std::size_t side = 0; side < (m_sides.isFan() ? 1U : 2U); ++side) {
                const double response = (probed[side] - lengths[side]) / kProbe;
                if (!(response > kLeastResponse))
                    return std::nullopt;
                gaps[side] -= excess(side) / response;
            }
        }
        return std::nullopt;
    }

private:
    Chain chainOfB() const
    {
        const Point2D hinge = m_shape.vertex(m_sides.b.side.from)->position;
        return m_sides.isFan() ? Chain{{{hinge, hinge}}} : m_shape.chain(m_sides.b.side);
    }

    std::array<double, 2> lengthsIn(const Shape& shape) const
    {
        return {shape.chain(m_sides.a.side).length(), shape.chain(m_sides.b.side).length()};
    }

    /// The outline is slashed on its two sides only, wherever the rest of it may wander.
    void shareOutOutline()
    {
        const Path& loop = *m_shape.pathOf(m_sides.a.side.via);
        const auto holdTogether = [&](Id from, Id to, double share) {
            for (std::size_t i = *loop.indexOfVertex(from); loop.vertices[i].id != to; i = loop.next(i))
                m_shares[loop.vertices[i].id] = m_shares[loop.vertices[i].edge] = share;
        };
        holdTogether(m_sides.a.side.to, m_sides.b.side.to, 1.0);
        holdTogether(m_sides.b.side.from, m_sides.a.side.from, 0.0);

        for (const Run& side : {m_sides.a.side, m_sides.b.side}) {
            const Chain chain = m_shape.chain(side);
            const std::vector<Id> vertices = m_shape.verticesOf(side);
            const std::vector<Id> edges = m_shape.edgesOf(side);
            const double length = chain.length();
            double distance = 0.0;
            m_shares[side.from] = 0.0;
            for (std::size_t i = 0; i < edges.size(); ++i) {
                m_shares[edges[i]] = (distance + chain.edges[i].lengthTo(0.5)) / length;
                distance += chain.edges[i].length();
                m_shares[vertices[i + 1]] = distance / length;
            }
        }
    }

    Point2D moved(Id id, Point2D position) const { return m_spread.map(position, m_shares.at(id)); }
    double turned(Id id, double degrees) const
    {
        return m_spread.mapDirection(Point2D::xAxis().rotated(degrees), m_shares.at(id)).angle();
    }

    Shape openedBy(double gapA, double gapB)
    {
        m_spread.open(gapA, gapB);
        Shape result = m_shape;
        result.forEachPoint([&](Id id, Point2D& position) { position = moved(id, position); });
        for (PieceText& text : result.texts)
            text.angle = turned(text.id, text.angle);
        for (std::size_t i = 0; i < result.paths.size(); ++i)
            bend(m_shape.paths[i], result.paths[i]);
        for (const SideGain& side : {m_sides.a, m_sides.b}) {
            if (side.keepsCorners) {
                keepCorner(result, side.side);
                keepCorner(result, side.side.reversed());
            }
        }
        return result;
    }

    /// Leads each edge through the place to which its middle has moved.
    void bend(const Path& before, Path& path) const
    {
        for (Vertex& vertex : path.vertices) {
            if (vertex.notch && vertex.notch->hasAngle())
                vertex.notch->angle = turned(vertex.id, vertex.notch->angle);
        }
        for (std::size_t i = 0; i < path.edgeCount(); ++i) {
            const Bezier chord{path.vertices[i].position, path.vertices[path.next(i)].position};
            const Point2D middle = moved(path.vertices[i].edge, before.edge(i).pointAt(0.5));
            const bool bends =
                bendsWithCloth(before, i) && middle.distance(chord.pointAt(chord.nearest(middle))) > kLeastBend;
            if (bends || before.edge(i).isCurve())
                path.vertices[i].control = middle * 2.0 - chord.pointAt(0.5);
        }
    }

    /// Swings the side's first curve into the direction that its first strip has, and eases it into the second.
    void keepCorner(Shape& shape, const Run& side) const
    {
        const Chain chain = shape.chain(side);
        const Vertex& corner = *shape.vertex(side.from);
        Vertex& joint = *shape.vertex(shape.verticesOf(side)[1]);
        if (chain.edges.size() < 2 || joint.isKey())
            return;

        const Point2D direction =
            m_spread.mapDirection(m_shape.chain(side).edges[0].tangentAt(0.0), m_shares.at(corner.id));
        const Point2D firstControl = chain.edges[0].controlOrMiddle();
        const Point2D secondControl = chain.edges[1].controlOrMiddle();
        const Point2D control = corner.position + direction * corner.position.distance(firstControl);
        const Bezier between{control, secondControl};
        const std::vector<Id> edges = shape.edgesOf(side);
        Path& loop = *shape.pathOf(side.via);
        loop.vertices[*loop.indexOfEdge(edges[0])].control = control;
        loop.vertices[*loop.indexOfEdge(edges[1])].control = secondControl;
        joint.position = between.pointAt(between.nearest(joint.position));
    }

    const Shape& m_shape;
    const FacingSides& m_sides;
    Spread m_spread;
    /// Of every point, and of the middle of every edge.
    std::unordered_map<Id, double> m_shares;
};

/// Gives the long edges that cross the slashes more joints, alike in every size.
bool makePliable(PieceContents& piece, const FacingSides& sides)
{
    std::vector<std::pair<Id, int>> cuts;
    const SlashedShape base(piece.base, sides);
    for (const Path& path : piece.base.paths) {
        for (std::size_t i = 0; i < path.edgeCount(); ++i)
            cuts.emplace_back(path.vertices[i].edge, base.curvesFor(path, i));
    }
    return editInEverySize(piece, [&](Shape& shape, std::size_t) {
        for (const auto& [edge, curves] : cuts)
            subdivideEdge(shape, edge, curves);
        return true;
    });
}

/// Spreads every size, provided that `isSound(before, after)` holds in each.
bool spreadEverySize(PieceContents& piece, const FacingSides& sides, const auto& isSound)
{
    return editInEverySize(piece, [&](Shape& shape, std::size_t) {
        std::optional<Shape> spread = SlashedShape(shape, sides).spread();
        if (!spread || !isSound(shape, *spread))
            return false;
        shape = std::move(*spread);
        return true;
    });
}

} // namespace

bool canSpread(const Shape& shape, std::span<const Run> sides)
{
    std::vector<SideGain> gains;
    for (const Run& side : sides)
        gains.push_back({side});
    return !gains.empty() && facingSidesOf(shape, gains);
}

bool slashAndSpreadEvenly(PieceContents& piece, std::span<const SideGain> gains)
{
    const auto sides = facingSidesOf(piece.base, gains);
    if (!sides)
        return false;
    const auto onlyGrowsWider = [&](const Shape& before, const Shape& after) {
        return std::ranges::all_of(std::array{sides->a.side, sides->b.side}, [&](const Run& side) {
            return after.chain(side).isStraight() &&
                   chordOf(after, side)
                       .vector()
                       .normalized()
                       .equals(chordOf(before, side).vector().normalized(), kSamePlace);
        });
    };
    const auto liesFlat = [&](const Shape& before, const Shape& after) {
        const Id outline = sides->a.side.via;
        return !crossesItself(after.pathOf(outline)->chain()) || crossesItself(before.pathOf(outline)->chain());
    };
    // A ruffle that is spread alike on both sides stays a rectangle, and needs no more points.
    return spreadEverySize(piece, *sides, onlyGrowsWider) ||
           (makePliable(piece, *sides) && spreadEverySize(piece, *sides, liesFlat));
}

} // namespace OrvelSystem
