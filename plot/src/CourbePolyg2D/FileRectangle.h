#pragma once

#include "SharedGeometry.h"
#include "mainstay/Rectangle.h"

namespace OrvelSystem::Import {

/// The bounding rectangle of strokes, outlines and groups: a rectangle that starts out holding nothing.
class FileRectangle : public Rectangle
{
public:
    FileRectangle() = default;
    FileRectangle(double left, double right, double bottom, double top);
    explicit FileRectangle(const Point& point);
    explicit FileRectangle(const Rectangle& bounds);

    /// Whether the rectangle holds nothing yet, so that its bounds mean nothing.
    bool holdsNothing() const { return m_holdsNothing; }
    /// Whether all four bounds are zero, which is not the same as holding nothing.
    bool Est_Vide() const;

    /// Whether the two rectangles meet, if only at a corner.
    bool Intersection_Non_Vide(const FileRectangle& other) const;
    /// Whether this rectangle lies within `other`, edges included.
    bool Est_Inclus(const FileRectangle& other) const;
    /// Whether the point lies within this rectangle, edges included.
    bool Inclut_Point(const Point& point) const;

    /// Grows to cover the point or the rectangle.
    void Englobe(const Point& point);
    void Englobe(const FileRectangle& other);

private:
    bool m_holdsNothing = true;
};

/// Orders rectangles by their exact bounds, so that equal ones can be found in a set.
struct ByBounds {
    bool operator()(const Rectangle& a, const Rectangle& b) const;
};

} // namespace OrvelSystem::Import
