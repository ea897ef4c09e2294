#include "GradeInterpolation.h"

namespace OrvelSystem::Converter {
namespace {

double ORVELGrade_CalculateLineAngle(Point2D from, Point2D to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

/// The turn and stretch about one anchor that take the other anchor to the point. They are the same in every size.
class Carrier
{
public:
    Carrier(Point2D fixed, Point2D anchor, Point2D point) : m_weight(fixed.distance(point) / fixed.distance(anchor))
    {
        const double angle = ORVELGrade_CalculateLineAngle(fixed, point) - ORVELGrade_CalculateLineAngle(fixed, anchor);
        m_sine = std::sin(angle);
        m_cosine = std::cos(angle);
    }

    Point2D carry(Point2D delta) const
    {
        delta.rotate(m_sine, m_cosine);
        return m_weight * delta;
    }

private:
    double m_weight;
    double m_sine;
    double m_cosine;
};

} // namespace

Deltas ORVELGrade_Interpoliert(Point2D first, const Deltas& firstDeltas, Point2D second, const Deltas& secondDeltas,
                               Point2D point)
{
    if (point == first)
        return firstDeltas;
    if (point == second)
        return secondDeltas;
    Deltas deltas(firstDeltas.size());
    if (first == second)
        return deltas;

    const Carrier fromFirst(second, first, point);
    const Carrier fromSecond(first, second, point);
    for (std::size_t size = 0; size < deltas.size(); ++size) {
        const Point2D sum = fromFirst.carry(firstDeltas[size]) + fromSecond.carry(secondDeltas.at(size));
        // To the nearest whole unit: rounding down would move every such point towards one corner of the file, so a
        // piece drawn turned would grade otherwise.
        deltas[size] = {std::round(sum.x), std::round(sum.y)};
    }
    return deltas;
}

} // namespace OrvelSystem::Converter
