#include "garmentry/commands/features/CutCorner.h"

#include "garmentry/commands/features/Sides.h"

#include <algorithm>
#include <optional>

namespace OrvelSystem {
namespace {

// These three are multiples of the wider allowance.
/// A standard corner that would be more pointed is cut off here.
constexpr double kLongestMitre = 4.0;
/// How much of a wide allowance the line of a narrow one may cut away. At a flatter corner there is a step instead.
constexpr double kLongestSetBack = 2.0;
/// How far any finish may lengthen or shorten a side.
constexpr double kLongestReach = 6.0;

Line2D lineThrough(Point2D point, Point2D direction)
{
    return {point, point + direction};
}

/// Keeps the points from the first one on until they meet the line, and ends them there.
bool stopAt(std::vector<Point2D>& points, const Line2D& line)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double before = line.signedDistance(points[i - 1]);
        const double after = line.signedDistance(points[i]);
        if (before != after && before * after <= 0.0) {
            points[i] = lerp(points[i - 1], points[i], before / (before - after));
            points.resize(i + 1);
            return true;
        }
    }
    return false;
}

/// One side with the lines that the finishes are constructed from, which stay as they are while it is changed.
class Arm
{
public:
    Arm(CutSide& side, Point2D corner, double reach)
        : side(side), sewing(lineThrough(corner, side.tangent)), cut(lineThrough(side.points.back(), side.heading)),
          m_abreast(side.points.back()), m_reach(reach)
    {}

    CutSide& side;
    const Line2D sewing;
    const Line2D cut;

    Point2D end() const { return side.beyond.empty() ? side.points.back() : side.beyond.back(); }
    /// How far a point of the straight cut line lies past the corner.
    double ahead(Point2D point) const { return (point - m_abreast).dot(side.heading); }
    Line2D squareThrough(Point2D point) const { return lineThrough(point, side.outwards); }

    /// Draws the side straight on to the line, or cuts it back to it.
    bool endOn(const Line2D& line)
    {
        const auto meeting = cut.intersect(line);
        if (!meeting || std::abs(ahead(*meeting)) > m_reach)
            return false;
        if (ahead(*meeting) >= -kSamePlace) {
            side.beyond = {*meeting};
            return true;
        }
        std::vector<Point2D> back(side.points.rbegin(), side.points.rend());
        if (!stopAt(back, line))
            return false;
        side.points.resize(side.points.size() - back.size() + 1);
        side.points.push_back(back.back());
        return true;
    }

private:
    Point2D m_abreast;
    double m_reach;
};

/// The end of a hem mirrors the side that it is turned up against, so that the two lie on each other.
bool turnUp(Arm& hem, Arm& other)
{
    if (!other.endOn(hem.sewing))
        return false;
    std::vector<Point2D> mirrored = other.side.beyond;
    mirrored.insert(mirrored.end(), other.side.points.rbegin(), other.side.points.rend());
    mirrored.push_back(mirrored.back() - other.side.heading * (kLongestReach * hem.side.width));
    for (Point2D& point : mirrored)
        point = hem.sewing.reflect(point);
    if (!stopAt(mirrored, hem.cut) || !hem.endOn({mirrored[mirrored.size() - 2], mirrored.back()}))
        return false;
    hem.side.beyond.insert(hem.side.beyond.end(), mirrored.rbegin() + 1, mirrored.rend());
    return true;
}

/// The allowance ends square where its seam leaves the cloth, so that two pieces can be matched by their corners.
bool square(Arm& arm, Arm& other)
{
    return other.endOn(arm.sewing) && arm.endOn(arm.squareThrough(other.end()));
}

class Finisher
{
public:
    explicit Finisher(CutCorner& corner)
        : m_corner(corner), m_width(std::max(corner.side1.width, corner.side2.width)),
          m_one(corner.side1, corner.position, kLongestReach * m_width),
          m_two(corner.side2, corner.position, kLongestReach * m_width),
          m_bisector((corner.side1.tangent + corner.side2.tangent).normalized()), m_tip(m_one.cut.intersect(m_two.cut))
    {}

    void standard()
    {
        if (cosineOfTurn() > std::cos(toRadians(kLeastCornerTurn)))
            runOn();
        else if (cosineOfTurn() < std::cos(toRadians(180.0 - kLeastCornerTurn)) &&
                 !(m_tip && m_corner.pointsOutwards()))
            goRound();
        // Sides that overlap are led through the cloth, so that what is seen of them from outside is the cut line.
        else if (!mitre() && !m_corner.pointsOutwards())
            m_one.side.beyond = {m_corner.position};
    }

    bool special(CornerFinish finish)
    {
        if (finish.type == CornerType::EndPerpendicular)
            return true;
        if (!m_corner.pointsOutwards() || !m_tip)
            return false;

        switch (finish.type) {
        case CornerType::EndHem:
        case CornerType::HemSide1:
            return turnUp(m_one, m_two);
        case CornerType::HemSide2:
            return turnUp(m_two, m_one);
        case CornerType::SquareSide1:
            return square(m_one, m_two);
        case CornerType::SquareSide2:
            return square(m_two, m_one);
        case CornerType::SquareBoth:
            return squareBoth();
        case CornerType::CutOnNotches:
            return cutOnNotches();
        case CornerType::CutAtDistance:
            return cutAcross(finish.distance);
        case CornerType::CutOnBias:
            return finish.distance > 0.0 &&
                   cutAcross(std::max(tipDistance() - finish.distance * m_one.side.tangent.dot(m_bisector), 0.0));
        default:
            return false;
        }
    }

private:
    double cosineOfTurn() const { return m_one.side.outwards.dot(m_two.side.outwards); }
    double tipDistance() const { return (*m_tip - m_corner.position).dot(m_bisector); }

    /// Without a corner, allowances of one width run into each other, and others make a step.
    void runOn()
    {
        if (std::abs(m_one.side.width - m_two.side.width) <= kFlatness)
            m_one.side.points.back() = m_two.side.points.back() =
                m_corner.position + slightMitre(m_one.side.outwards, m_two.side.outwards, m_width);
    }

    /// The tangents at a cusp do not tell the end of a slit from a needle point. Going round it serves both.
    void goRound()
    {
        for (CutSide* side : {&m_one.side, &m_two.side})
            side->beyond = {side->points.back() + side->tangent * m_width};
    }

    bool mitre()
    {
        if (!m_tip)
            return false;
        const double ahead1 = m_one.ahead(*m_tip);
        const double ahead2 = m_two.ahead(*m_tip);
        if (ahead1 >= 0.0 && ahead2 >= 0.0) {
            if (!cutAcross(kLongestMitre * m_width))
                m_one.side.beyond = {*m_tip};
            return true;
        }
        if (std::max(ahead1, ahead2) < 0.0 || std::min(ahead1, ahead2) < -kLongestSetBack * m_width)
            return false;
        return ahead1 < 0.0 ? m_one.endOn(m_two.cut) : m_two.endOn(m_one.cut);
    }

    /// At a distance from the corner of the sewing line. False where that misses the tip.
    bool cutAcross(double distance)
    {
        const Line2D across = lineThrough(m_corner.position + m_bisector * distance, m_bisector.perpendicular());
        return (!m_tip || distance < tipDistance()) && m_one.endOn(across) && m_two.endOn(across);
    }

    /// The notches that show the allowances lie where each seam, drawn on, leaves the cloth.
    bool cutOnNotches() { return m_one.endOn(m_two.sewing) && m_two.endOn(m_one.sewing); }

    bool squareBoth()
    {
        const Line2D square1 = m_one.squareThrough(m_one.sewing.intersect(m_two.cut).value_or(*m_tip));
        const Line2D square2 = m_two.squareThrough(m_two.sewing.intersect(m_one.cut).value_or(*m_tip));
        // At a blunt corner each square stands out over the other side.
        if (cosineOfTurn() > 0.0) {
            if (!cutOnNotches())
                return false;
            m_one.side.beyond.insert(m_one.side.beyond.end(), {square2.intersect(m_two.cut).value_or(*m_tip), *m_tip,
                                                               square1.intersect(m_one.cut).value_or(*m_tip)});
            return true;
        }

        // At a sharp one each takes something off the tip, and that of a much wider allowance all of the other's.
        if (m_two.side.width < -cosineOfTurn() * m_one.side.width)
            return square(m_one, m_two);
        if (m_one.side.width < -cosineOfTurn() * m_two.side.width)
            return square(m_two, m_one);
        if (!m_one.endOn(square1) || !m_two.endOn(square2))
            return false;
        m_one.side.beyond.push_back(square1.intersect(square2).value_or(*m_tip));
        return true;
    }

    CutCorner& m_corner;
    double m_width;
    Arm m_one;
    Arm m_two;
    Point2D m_bisector;
    /// Where the two cut lines meet when they are drawn straight on.
    std::optional<Point2D> m_tip;
};

} // namespace

bool CutCorner::pointsOutwards() const
{
    return side1.tangent.dot(side2.outwards) > 0.0;
}

void CutCorner::finish(CornerFinish finish)
{
    if (CutCorner attempt = *this; Finisher(attempt).special(finish))
        *this = std::move(attempt);
    else
        Finisher(*this).standard();
}

Point2D slightMitre(Point2D outwards1, Point2D outwards2, double width)
{
    return (outwards1 + outwards2) * (width / (1.0 + outwards1.dot(outwards2)));
}

} // namespace OrvelSystem
