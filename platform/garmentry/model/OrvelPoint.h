// A graded point as an importer makes it, outside any document.
#pragma once

#include "mainstay/Point2D.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace OrvelSystem {

/// In place of a notch's angle: none was given, so the notch stands square to its line.
inline constexpr double kAngleNotGiven = 720.0;

struct Notch {
    enum Kind : short { Slit = 2, Wedge = 4 };

    double angle = kAngleNotGiven;
    short kind = Slit;

    bool hasAngle() const { return angle != kAngleNotGiven; }

    friend bool operator==(const Notch&, const Notch&) = default;
};

struct OrvelPoint {
    enum class Category { Key = 1, OnCurve = 2, Control = 3 };

    double x = 0.0;
    double y = 0.0;
    Category category = Category::Key;
    std::optional<Notch> notch;
    /// From the position to each size, in nest order.
    std::vector<Point2D> offsets;

    OrvelPoint() = default;
    OrvelPoint(double x, double y, Category category = Category::Key) : x(x), y(y), category(category) {}

    Point2D position() const { return {x, y}; }
    void setPosition(Point2D place)
    {
        x = place.x;
        y = place.y;
    }
    /// Zero for a size that has no offset.
    Point2D offset(std::size_t size) const { return size < offsets.size() ? offsets[size] : Point2D(); }

    void setCategory(Category value) { category = value; }
    void setNotch(double angle, short kind) { notch = Notch{angle, kind}; }
    /// A slit takes the cosine and sine of its direction. A wedge's two values are its side and depth, not a direction.
    void setNotch(double cosine, double sine, short kind)
    {
        setNotch(kind == Notch::Slit ? Point2D(cosine, sine).angle() : kAngleNotGiven, kind);
    }
};

} // namespace OrvelSystem
