/*
 * Builds the cut line of one closed path in one size, with its notches. The edges are turned to
 * run counter-clockwise, given the widths of their allowances and grouped into legs without
 * corners. Each leg yields a parallel line in two halves, and CutCorner joins the halves that meet
 * between legs. outerBoundary() then takes out the loops. Notches come last, because they are
 * found by intersecting the finished line.
 */
#include "garmentry/commands/features/CutLine.h"

#include "garmentry/commands/features/CutCorner.h"
#include "garmentry/commands/features/SeamAllowance.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/geometry/Loops.h"

#include <algorithm>
#include <unordered_map>

namespace OrvelSystem {
namespace {

/// Of a curve's parameter.
constexpr double kFinestStep = 1e-3;
/// An edge shorter than this is a doubled point, whose direction means nothing.
constexpr double kShortestEdge = 1e-3;
/// How far from its place on the sewing line a notch may come to lie, in widths of the wider allowance there.
constexpr double kNotchReach = 4.0;

/// An edge of the sewing line, turned so that the cloth lies to its left.
struct SeamEdge {
    Bezier curve;
    // Where the turned edge begins. This and the allowance point into the path and the piece,
    // which must outlive the edge.
    const Vertex* from = nullptr;
    const SeamAllowance* allowance = nullptr;
    double startWidth = 0.0;
    double endWidth = 0.0;
    bool notchAtStart = false;
    bool notchAtEnd = false;

    Point2D outwardsAt(double t) const { return -curve.tangentAt(t).perpendicular(); }
    // Widths blend by length along the curve, not by its parameter. From 1 to 2, a quarter of the
    // length gives 1.25.
    double widthAt(double t) const
    {
        return startWidth == endWidth ? startWidth
                                      : std::lerp(startWidth, endWidth, curve.lengthTo(t) / curve.length());
    }
    Point2D headingAt(double t) const
    {
        // The cut line moves outwards by the slope of the width: from 1 to 2 over a length of 10,
        // that is 0.1 for each unit along the seam.
        return (curve.tangentAt(t) + outwardsAt(t) * ((endWidth - startWidth) / curve.length())).normalized();
    }
    Id allowanceId() const { return allowance ? allowance->id : Id(); }
};

/// Edges that have one allowance, or none, and no corner between them.
using Leg = std::span<const SeamEdge>;

void applyAllowance(const Shape& shape, const SeamAllowance& allowance, bool forwards,
                    std::unordered_map<Id, SeamEdge>& edges)
{
    const Chain chain = shape.chain(allowance.run());
    const std::vector<Id> ids = shape.edgesOf(allowance.run());
    const bool sameWay = shape.isBackwards(allowance.run()) != forwards;
    const double length = std::max(chain.length(), kShortestEdge);
    // Widths go by the share of the run's whole length. Edges of 6 and 4 ask for them at 0, 0.6
    // and 1, so that neighbours agree at their joint.
    double distance = 0.0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SeamEdge& edge = edges.at(ids[i]);
        edge.allowance = &allowance;
        edge.startWidth = allowance.widthAt(distance / length);
        distance += chain.edges[i].length();
        edge.endWidth = allowance.widthAt(distance / length);
        edge.notchAtStart = i == 0 && allowance.info.notch1;
        edge.notchAtEnd = i + 1 == ids.size() && allowance.info.notch2;
        // The widths and notches were given out from the run's own start, so they change ends
        // where the turned edges go against it.
        if (!sameWay) {
            std::swap(edge.startWidth, edge.endWidth);
            std::swap(edge.notchAtStart, edge.notchAtEnd);
        }
    }
}

std::vector<SeamEdge> seamEdgesOf(const PieceContents& piece, const Shape& shape, const Path& path, bool forwards)
{
    // Keyed by edge, since an allowance names its edges by id. The last loop goes through the path
    // again to get the order back.
    std::unordered_map<Id, SeamEdge> byId;
    for (std::size_t i = 0; i < path.edgeCount(); ++i)
        byId[path.vertices[i].edge] = forwards ? SeamEdge{path.edge(i), &path.vertices[i]}
                                               : SeamEdge{path.edge(i).reversed(), &path.vertices[path.next(i)]};
    for (const auto& allowance : piece.featuresOf<SeamAllowance>()) {
        if (byId.contains(allowance->run().via))
            applyAllowance(shape, *allowance, forwards, byId);
    }

    std::vector<SeamEdge> edges;
    for (std::size_t i = 0; i < path.edgeCount(); ++i) {
        // Short edges are dropped only now, so that their length still counts when the widths are
        // shared out.
        if (const SeamEdge& edge = byId.at(path.vertices[i].edge); edge.curve.length() >= kShortestEdge)
            edges.push_back(edge);
    }
    if (!forwards)
        std::ranges::reverse(edges);
    return edges;
}

/// In degrees, positive at an outward corner.
double turnBetween(const SeamEdge& arriving, const SeamEdge& leaving)
{
    const Point2D from = arriving.curve.tangentAt(1.0);
    const Point2D to = leaving.curve.tangentAt(0.0);
    // With the cloth to the left, a left turn is an outward corner: east followed by north has a
    // dot product of 0 and a cross product of 1, which makes 90.
    return Point2D(from.dot(to), from.cross(to)).angle();
}

bool runsOn(const SeamEdge& arriving, const SeamEdge& leaving)
{
    return arriving.allowance == leaving.allowance && std::abs(arriving.endWidth - leaving.startWidth) <= kFlatness &&
           std::abs(turnBetween(arriving, leaving)) < kLeastCornerTurn;
}

/// Turns the edges round so that a leg starts with the first.
std::vector<Leg> legsOf(std::vector<SeamEdge>& edges)
{
    // Otherwise a leg that goes on past the end of the list would be split. With allowances A A B
    // B A the order becomes B B A A A, which makes two legs and not three.
    if (const auto last = std::ranges::adjacent_find(edges, std::not_fn(runsOn)); last != edges.end())
        std::ranges::rotate(edges, last + 1);
    std::vector<Leg> legs;
    for (auto first = edges.begin(); first != edges.end();) {
        const auto last = std::adjacent_find(first, edges.end(), std::not_fn(runsOn));
        const auto next = last == edges.end() ? last : last + 1;
        legs.emplace_back(first, next);
        first = next;
    }
    return legs;
}

struct Sample {
    Point2D sewn;
    double width = 0.0;
    /// From there to the cut line.
    Point2D offset;
};

/// Adds the sample at the later parameter. The cut line magnifies a tight bend, which therefore gets more on the way.
void sampleUpTo(const SeamEdge& edge, double from, double to, std::vector<Sample>& samples)
{
    const double width = edge.widthAt(to);
    // The distance between the unit normals stands for the angle in radians, and the test below
    // estimates how far an arc of that width bulges over its chord: width 2 and turn 0.2 give
    // 0.01.
    const double turn = edge.outwardsAt(from).distance(edge.outwardsAt(to));
    if (width * turn * turn / 8.0 > kFlatness && to - from > kFinestStep) {
        sampleUpTo(edge, from, (from + to) / 2.0, samples);
        sampleUpTo(edge, (from + to) / 2.0, to, samples);
    } else {
        samples.push_back({edge.curve.pointAt(to), width, edge.outwardsAt(to) * width});
    }
}

std::vector<Sample> samplesOf(Leg leg)
{
    std::vector<Sample> samples;
    // An empty stretch adds just the sample at the start. The loops add only the ends of
    // stretches, so a joint gets a single sample.
    sampleUpTo(leg.front(), 0.0, 0.0, samples);
    for (std::size_t e = 0; e < leg.size(); ++e) {
        const SeamEdge& edge = leg[e];
        // Until here the joint has the offset of the edge before it. The mitre keeps the width
        // from both edges: at a turn of 10 degrees it is 1 / cos 5°, or about 1.004 widths long.
        if (e > 0)
            samples.back().offset = slightMitre(leg[e - 1].outwardsAt(1.0), edge.outwardsAt(0.0), edge.startWidth);
        const int steps = edge.curve.flatSteps();
        for (int i = 1; i <= steps; ++i)
            sampleUpTo(edge, (i - 1.0) / steps, static_cast<double>(i) / steps, samples);
    }
    return samples;
}

std::vector<Point2D> parallelTo(Leg leg)
{
    const std::vector<Sample> samples = samplesOf(leg);
    std::vector<Point2D> points{samples.front().sewn + samples.front().offset};
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const Sample& from = samples[i - 1];
        const Sample& to = samples[i];
        const Point2D step = to.sewn - from.sewn;
        // In a hollow tighter than the allowance the parallel runs backwards. A strip on each chord covers it instead.
        if ((to.sewn + to.offset - points.back()).dot(step) < 0.0) {
            // The line drops to the sewing line, goes round the strip and drops again, which
            // leaves loops for outerBoundary() to remove. The step is not zero here, or the
            // product could not be negative.
            const Point2D outwards = -step.normalized().perpendicular();
            points.insert(points.end(),
                          {from.sewn, from.sewn + outwards * from.width, to.sewn + outwards * to.width, to.sewn});
        }
        points.push_back(to.sewn + to.offset);
    }
    return points;
}

/// The halves of a leg's cut line, each on its way from the middle to one of its corners.
struct LegHalves {
    CutSide first;
    CutSide second;
};

LegHalves halvesOf(Leg leg)
{
    const Chain parallel = Chain::through(parallelTo(leg));
    const Chain::Place middle = parallel.placeAt(parallel.length() / 2.0);
    const SeamEdge& first = leg.front();
    const SeamEdge& last = leg.back();
    // Both halves lead from the middle to a corner, so the first one is reversed, and its tangent
    // and heading with it. Each corner can then shorten or extend its own half.
    return {{parallel.part({}, middle).reversed().flattened(), first.startWidth, -first.curve.tangentAt(0.0),
             first.outwardsAt(0.0), -first.headingAt(0.0)},
            {parallel.part(middle, {parallel.edges.size() - 1, 1.0}).flattened(), last.endWidth,
             last.curve.tangentAt(1.0), last.outwardsAt(1.0), last.headingAt(1.0)}};
}

/// The cut line with its loops still in it.
struct RoughLine {
    std::vector<Point2D> points;
    /// Of the edge that leaves each point.
    std::vector<Id> allowances;

    /// Goes on through more points, by edges that bound the allowance.
    void lineTo(auto begin, auto end, Id allowance)
    {
        // The last entry is that of the edge from the old points to the new ones, which takes the
        // new allowance. After an empty range the next call sets it again.
        if (!points.empty())
            allowances.back() = allowance;
        points.insert(points.end(), begin, end);
        allowances.resize(points.size(), allowance);
    }
};

class CutLineMaker
{
public:
    CutLineMaker(const PieceContents& piece, const Shape& shape, const Path& path)
        : m_piece(piece), m_forwards(path.chain().signedArea() > 0.0),
          m_edges(seamEdgesOf(piece, shape, path, m_forwards))
    {}

    CutLine make() &&
    {
        const RoughLine rough = roughLine();
        const std::vector<BoundaryPoint> boundary = outerBoundary(rough.points);
        for (std::size_t i = 0; i < boundary.size(); ++i) {
            m_line.chain.edges.push_back({boundary[i].position, boundary[(i + 1) % boundary.size()].position});
            // A boundary point tells which rough edge its own edge comes from, and that edge still
            // knows its allowance.
            m_line.allowances.push_back(rough.allowances[boundary[i].side]);
        }
        for (std::size_t i = 0; i < m_edges.size(); ++i)
            addNotches(m_edges[i], m_edges[(i + 1) % m_edges.size()]);
        return std::move(m_line);
    }

private:
    RoughLine roughLine()
    {
        const std::vector<Leg> legs = legsOf(m_edges);
        std::vector<LegHalves> halves;
        std::ranges::transform(legs, std::back_inserter(halves), halvesOf);

        RoughLine line;
        for (std::size_t i = 0; i < legs.size(); ++i) {
            const std::size_t next = (i + 1) % legs.size();
            const SeamEdge& arriving = legs[i].back();
            const SeamEdge& leaving = legs[next].front();
            // Each half is used at one corner. With three legs the last corner joins leg 2 to leg
            // 0, so the line starts and ends in the middle of leg 0.
            CutSide& in = halves[i].second;
            CutSide& out = halves[next].first;
            turnCorner(*leaving.from, in, out);

            const Id atCorner = arriving.allowance ? arriving.allowanceId() : leaving.allowanceId();
            line.lineTo(in.points.begin(), in.points.end(), arriving.allowanceId());
            line.lineTo(in.beyond.begin(), in.beyond.end(), atCorner);
            line.lineTo(out.beyond.rbegin(), out.beyond.rend(), atCorner);
            // This point goes in by itself because the edge that reaches it belongs to the corner,
            // while the one that leaves it belongs to the leaving side.
            line.lineTo(out.points.rbegin(), out.points.rbegin() + 1, atCorner);
            line.lineTo(out.points.rbegin() + 1, out.points.rend(), leaving.allowanceId());
        }
        return line;
    }

    void turnCorner(const Vertex& vertex, CutSide& in, CutSide& out) const
    {
        if (in.width == 0.0 && out.width == 0.0)
            return;
        const CornerState state = seamCornerAt(m_piece, vertex.id).value_or(CornerState());
        // A side without a width becomes side 2, as CutCorner requires. Between two with widths,
        // the stored order is reversed when the edges run against the path.
        const bool side1Arrives = out.width == 0.0 || (in.width > 0.0 && state.side1Arrives == m_forwards);
        CutSide& side1 = side1Arrives ? in : out;
        CutSide& side2 = side1Arrives ? out : in;
        CutCorner corner{vertex.position, std::move(side1), std::move(side2)};
        corner.finish(state.finish);
        side1 = std::move(corner.side1);
        side2 = std::move(corner.side2);
    }

    void addNotches(const SeamEdge& arriving, const SeamEdge& leaving)
    {
        const Vertex& vertex = *leaving.from;
        const double reach = kNotchReach * std::max(arriving.endWidth, leaving.startWidth);
        // The width of an allowance is shown where its seam leaves the cloth, or else straight across from its end.
        const auto showWidth = [&](const SeamEdge& edge, double t, Point2D onwards) {
            // The turn is signed, so an inward corner goes straight across as well. At an outward
            // one the second call is made only if the first finds no cut line within reach.
            if (turnBetween(arriving, leaving) < kLeastCornerTurn ||
                !addNotch(*edge.allowance, vertex.position, onwards, reach, Notch::Slit))
                addNotch(*edge.allowance, vertex.position, edge.outwardsAt(t), reach, Notch::Slit);
        };
        if (arriving.notchAtEnd)
            showWidth(arriving, 1.0, arriving.curve.tangentAt(1.0));
        if (leaving.notchAtStart)
            showWidth(leaving, 0.0, -leaving.curve.tangentAt(0.0));

        const SeamAllowance* allowance = arriving.allowance ? arriving.allowance : leaving.allowance;
        if (!vertex.notch || !allowance)
            return;
        const Point2D outwards = arriving.allowance ? arriving.outwardsAt(1.0) : leaving.outwardsAt(0.0);
        const Point2D own = Point2D::xAxis().rotated(vertex.notch->angle);
        // The notch's own direction is turned to point away from the cloth. If it misses the cut
        // line, the notch goes straight across.
        if (!allowance->info.followNotchOrientation || !vertex.notch->hasAngle() ||
            !addNotch(*allowance, vertex.position, own.dot(outwards) < 0.0 ? -own : own, reach, vertex.notch->kind))
            addNotch(*allowance, vertex.position, outwards, reach, vertex.notch->kind);
    }

    /// Where the way from a place on the sewing line first meets the cut line, if that is within reach.
    bool addNotch(const SeamAllowance& allowance, Point2D from, Point2D way, double reach, short kind)
    {
        // The way must be a unit vector for the product to be a length. With crossings at -1, 2
        // and 7 and a reach of 4, the first lies behind, the second cuts the reach to 2, and the
        // third is then too far.
        std::optional<Chain::Place> nearest;
        for (const Chain::Place place : m_line.chain.intersections(Line2D(from, from + way))) {
            const double distance = (m_line.chain.pointAt(place) - from).dot(way);
            if (distance >= -kSamePlace && distance <= reach) {
                reach = distance;
                nearest = place;
            }
        }
        if (nearest) {
            // Since the line runs counter-clockwise, this points into the cloth, as -way does.
            const Point2D square = m_line.chain.tangentAt(*nearest).perpendicular();
            m_line.notches.push_back({allowance.id, m_line.chain.pointAt(*nearest),
                                      allowance.info.followNotchOrientation ? -way : square, kind});
        }
        return nearest.has_value();
    }

    const PieceContents& m_piece;
    /// Whether the path runs counter-clockwise, as the cut line does.
    bool m_forwards;
    // Stays declared after m_forwards, which its initializer reads.
    std::vector<SeamEdge> m_edges;
    CutLine m_line;
};

} // namespace

CutLine cutLineOf(const PieceContents& piece, const Shape& shape, const Path& path)
{
    return CutLineMaker(piece, shape, path).make();
}

} // namespace OrvelSystem
