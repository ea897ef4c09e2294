// An upright rectangle in the pattern's plane, where y points up.
#pragma once

#include "mainstay/Line2D.h"
#include "mainstay/Segment2D.h"

#include <QRectF>

#include <optional>

namespace OrvelSystem {

struct Rectangle {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;

    constexpr Rectangle() = default;
    constexpr Rectangle(double xMin, double xMax, double yMin, double yMax)
        : xMin(xMin), xMax(xMax), yMin(yMin), yMax(yMax)
    {}
    /// From two opposite corners, in any order.
    Rectangle(Point2D corner, Point2D opposite);
    explicit Rectangle(const QRectF& rect);

    constexpr void setRect(double left, double right, double bottom, double top) { *this = {left, right, bottom, top}; }
    QRectF toQRectF() const { return {xMin, yMin, width(), height()}; }

    constexpr double width() const { return xMax - xMin; }
    constexpr double height() const { return yMax - yMin; }
    constexpr Point2D center() const { return {(xMin + xMax) / 2.0, (yMin + yMax) / 2.0}; }
    constexpr Point2D leftTop() const { return {xMin, yMax}; }
    /// Whether it has no width or no height.
    constexpr bool empty() const { return !(width() > kEpsilon && height() > kEpsilon); }

    /// The border counts as inside.
    constexpr bool contains(Point2D p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    constexpr bool overlaps(const Rectangle& other) const
    {
        return xMin <= other.xMax && other.xMin <= xMax && yMin <= other.yMax && other.yMin <= yMax;
    }
    /// The stretch of the line that lies inside, in the line's direction.
    std::optional<Segment2D> intersect(const Line2D& line) const;

    /// Moves the left and right sides out by dx each, the others by dy.
    constexpr void expand(double dx, double dy) { *this = {xMin - dx, xMax + dx, yMin - dy, yMax + dy}; }
    constexpr Rectangle expanded(double margin) const
    {
        return {xMin - margin, xMax + margin, yMin - margin, yMax + margin};
    }
    Rectangle united(const Rectangle& other) const;
    Rectangle united(Point2D point) const { return united(Rectangle(point, point)); }

    friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;
};

} // namespace OrvelSystem
