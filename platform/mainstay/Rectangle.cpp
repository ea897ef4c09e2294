/*
 * Builds rectangles from corners, clips lines to them and joins them. The corner constructor sorts
 * the coordinates, and the QRectF one goes through it, so the minima come out below the maxima
 * whichever way y points.
 */
#include "mainstay/Rectangle.h"

#include <algorithm>
#include <limits>

namespace OrvelSystem {

Rectangle::Rectangle(Point2D corner, Point2D opposite)
    : Rectangle(std::min(corner.x, opposite.x), std::max(corner.x, opposite.x), std::min(corner.y, opposite.y),
                std::max(corner.y, opposite.y))
{}

Rectangle::Rectangle(const QRectF& rect) : Rectangle(Point2D(rect.topLeft()), Point2D(rect.bottomRight())) {}

std::optional<Segment2D> Rectangle::intersect(const Line2D& line) const
{
    if (!line.isValid())
        return std::nullopt;

    const Point2D start = line.project(center());
    const Point2D direction = line.direction().normalized();
    double entry = std::numeric_limits<double>::lowest();
    double exit = std::numeric_limits<double>::max();
    // Narrows the stretch between entry and exit, measured from start, to one pair of sides. For 0
    // to 4 by 0 to 2 and the line y = 1, start is (2, 1) and x gives -2 to 2, hence (0, 1) to (4,
    // 1).
    const auto clip = [&](double from, double step, double low, double high) {
        // A line parallel to these sides would divide by zero; it lies between them everywhere or
        // nowhere.
        if (std::abs(step) <= kEpsilon)
            return from >= low && from <= high;
        entry = std::max(entry, std::min((low - from) / step, (high - from) / step));
        exit = std::min(exit, std::max((low - from) / step, (high - from) / step));
        return entry <= exit;
    };
    if (!clip(start.x, direction.x, xMin, xMax) || !clip(start.y, direction.y, yMin, yMax))
        return std::nullopt;
    return Segment2D{start + direction * entry, start + direction * exit};
}

Rectangle Rectangle::united(const Rectangle& other) const
{
    return {std::min(xMin, other.xMin), std::max(xMax, other.xMax), std::min(yMin, other.yMin),
            std::max(yMax, other.yMax)};
}

} // namespace OrvelSystem
