// An endless, directed line: A x + B y + C = 0. The coefficients are not normalised, so a line made through two
// points remembers the vector between them.
#pragma once

#include "mainstay/Point2D.h"

#include <optional>
#include <utility>

namespace OrvelSystem {

struct Line2D {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    constexpr Line2D() = default;
    constexpr Line2D(double a, double b, double c) : a(a), b(b), c(c) {}
    constexpr Line2D(Point2D from, Point2D to) : a(to.y - from.y), b(from.x - to.x), c(to.x * from.y - to.y * from.x) {}
    Line2D(double degrees, Point2D through);

    static constexpr Line2D xAxis() { return {Point2D::origin(), Point2D::xAxis()}; }
    static constexpr Line2D yAxis() { return {Point2D::origin(), Point2D::yAxis()}; }

    /// False for a line through two equal points.
    bool isValid() const { return direction().module() > kEpsilon && direction().isFinite() && std::isfinite(c); }
    /// From the first point that made the line to the second.
    constexpr Point2D direction() const { return {-b, a}; }
    /// (A, B), which points to the right of the direction.
    constexpr Point2D normal() const { return {a, b}; }
    double angle() const { return direction().angle(); }
    bool isHorizontal() const;
    bool isVertical() const;
    /// Whether both hold the same points, whichever way they run.
    bool equals(const Line2D& other, double tolerance = kEpsilon) const;

    /// Two points of the line, one direction() apart.
    std::pair<Point2D, Point2D> anchors() const;
    constexpr Line2D translated(Point2D offset) const { return {a, b, c - normal().dot(offset)}; }

    /// Positive on the side to which normal() points.
    double signedDistance(Point2D point) const;
    Point2D project(Point2D point) const;
    Point2D reflect(Point2D point) const;
    /// Nothing for parallel lines.
    std::optional<Point2D> intersect(const Line2D& other) const;
};

} // namespace OrvelSystem
