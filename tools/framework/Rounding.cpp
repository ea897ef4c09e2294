#include "tools/framework/Rounding.h"

#include "mainstay/DocumentView.h"

#include <cmath>

namespace OrvelSystem {
namespace {

double wholeSteps(double length)
{
    const double step = DocumentView::gridStep();
    return roundToNearest(length / step) * step;
}

} // namespace

bool gridIsOn()
{
    return DocumentView::snapToGrid() && DocumentView::gridStep() > 0.0;
}

Point2D roundedToGrid(Point2D point, Point2D origin)
{
    return gridIsOn() ? origin.translated(wholeSteps(point.x - origin.x), wholeSteps(point.y - origin.y)) : point;
}

Point2D roundedDirection(Point2D point, Point2D origin, double referenceAngle)
{
    // Laid out afresh rather than turned by the difference, so that an upright direction is exactly upright.
    const double direction = referenceAngle + DocumentView::roundAngle((point - origin).angle() - referenceAngle);
    return origin + Point2D(origin.distance(point), 0.0).rotated(direction);
}

Point2D roundedToGridChord(Point2D pointer, Point2D pivot, Point2D base)
{
    if (!gridIsOn() || pointer.equals(pivot) || base.equals(pivot))
        return pointer;

    const double radius = pivot.distance(base);
    double chord = wholeSteps(base.distance(pivot + (pointer - pivot).normalized() * radius));
    if (chord > 2 * radius)
        chord -= DocumentView::gridStep();

    constexpr double kShortPi = 3.1415926;
    const double turn = std::asin(chord / (2 * radius)) * 360.0 / kShortPi;
    return base.rotated((base - pivot).cross(pointer - pivot) < 0.0 ? -turn : turn, pivot);
}

double withoutNoise(double value)
{
    return std::abs(value) <= kEpsilon ? 0.0 : value;
}

} // namespace OrvelSystem
