// A position or a vector in the pattern's plane: centimetres, y up, angles in degrees and counter-clockwise.
#pragma once

#include "mainstay/Utility.h"

#include <QMetaType>
#include <QPointF>

#include <cmath>
#include <iosfwd>

namespace OrvelSystem {

struct Point2D {
    double x = 0.0;
    double y = 0.0;

    constexpr Point2D() = default;
    constexpr Point2D(double x, double y) : x(x), y(y) {}
    constexpr explicit Point2D(const QPointF& point) : x(point.x()), y(point.y()) {}

    static constexpr Point2D origin() { return {}; }
    static constexpr Point2D xAxis() { return {1.0, 0.0}; }
    static constexpr Point2D yAxis() { return {0.0, 1.0}; }

    constexpr QPointF toQPointF() const { return {x, y}; }

    friend constexpr Point2D operator+(Point2D a, Point2D b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point2D operator-(Point2D a, Point2D b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point2D operator-(Point2D a) { return {-a.x, -a.y}; }
    friend constexpr Point2D operator*(Point2D a, double factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr Point2D operator*(double factor, Point2D a) { return a * factor; }
    friend constexpr Point2D operator/(Point2D a, double divisor) { return {a.x / divisor, a.y / divisor}; }
    friend constexpr bool operator==(const Point2D&, const Point2D&) = default;
    constexpr Point2D& operator+=(Point2D other) { return *this = *this + other; }
    constexpr Point2D& operator-=(Point2D other) { return *this = *this - other; }
    constexpr Point2D& operator*=(double factor) { return *this = *this * factor; }
    constexpr Point2D& operator/=(double divisor) { return *this = *this / divisor; }

    /// Whether each coordinate lies within the tolerance of the other point's.
    bool equals(Point2D other, double tolerance = kEpsilon) const
    {
        return std::abs(x - other.x) <= tolerance && std::abs(y - other.y) <= tolerance;
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }

    constexpr double dot(Point2D other) const { return x * other.x + y * other.y; }
    /// Positive when the other vector points to the left of this one.
    constexpr double cross(Point2D other) const { return x * other.y - y * other.x; }
    /// The vector's length.
    double module() const { return std::sqrt(dot(*this)); }
    double distance(Point2D other) const { return (other - *this).module(); }
    /// The unit vector of the same direction; the zero vector stays zero.
    Point2D normalized() const;
    /// The vector turned a quarter to the left.
    constexpr Point2D perpendicular() const { return {-y, x}; }

    /// The angle from +x, in [-180, 180].
    double angle() const;
    /// The turn from this vector to the other, in [0, 360).
    double angle(Point2D other) const;
    /// What a tape measures in place of an angle: the chord from (length, 0) to here, signed as y.
    double opening() const;

    /// Quarter turns are exact, so that upright edges stay upright.
    Point2D rotated(double degrees, Point2D centre = origin()) const;
    void rotate(double degrees, Point2D centre = origin()) { *this = rotated(degrees, centre); }
    void rotate(double sine, double cosine, Point2D centre = origin());
    constexpr Point2D translated(double dx, double dy) const { return {x + dx, y + dy}; }
};

/// The point at the fraction t of the way from a to b.
constexpr Point2D lerp(Point2D a, Point2D b, double t)
{
    return a + (b - a) * t;
}

constexpr Point2D midpoint(Point2D a, Point2D b)
{
    return (a + b) / 2.0;
}

std::ostream& operator<<(std::ostream& stream, Point2D point);

} // namespace OrvelSystem

Q_DECLARE_METATYPE(OrvelSystem::Point2D)
