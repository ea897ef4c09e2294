// Edges laid end to end, in one size: the plain geometry of a contour or of a stretch of one, for measuring and
// cutting.
#pragma once

#include "garmentry/geometry/Bezier.h"

#include <compare>
#include <cstddef>
#include <span>
#include <vector>

namespace OrvelSystem {

struct Chain {
    /// A parameter on one of the edges.
    struct Place {
        std::size_t edge = 0;
        double t = 0.0;

        friend auto operator<=>(const Place&, const Place&) = default;
    };

    std::vector<Bezier> edges;

    /// Straight edges from point to point.
    static Chain through(std::span<const Point2D> points);

    bool empty() const { return edges.empty(); }
    bool isStraight() const;
    double length() const;
    /// Positive for a counter-clockwise loop. An open chain is closed by its chord.
    double signedArea() const;
    double area() const { return std::abs(signedArea()); }
    /// All zeros when there is no edge.
    Rectangle bounds() const;
    /// Whether the point lies inside the loop, closed by its chord if need be.
    bool contains(Point2D point) const;

    // These need an edge. Distances are from the start, and stop at the ends.
    Point2D start() const { return edges.front().start; }
    Point2D end() const { return edges.back().end; }
    Place placeAt(double distance) const;
    double distanceTo(Place place) const;
    Point2D pointAt(Place place) const { return edges[place.edge].pointAt(place.t); }
    Point2D pointAt(double distance) const { return pointAt(placeAt(distance)); }
    Point2D tangentAt(Place place) const { return edges[place.edge].tangentAt(place.t); }
    Point2D tangentAt(double distance) const { return tangentAt(placeAt(distance)); }
    Place nearest(Point2D point) const;
    double distanceFrom(Point2D point) const { return point.distance(pointAt(nearest(point))); }
    /// The same shape between two places, the earlier one first. Always at least one edge.
    Chain part(Place from, Place to) const;
    Chain part(double from, double to) const { return part(placeAt(from), placeAt(to)); }

    /// In order along the chain; a crossing at a joint counts once.
    std::vector<Place> intersections(const Line2D& line) const;
    /// Each crossing's place here and on the other chain, in order along this one.
    std::vector<std::pair<Place, Place>> intersections(const Chain& other) const;

    /// Drawn on along its end tangents by these lengths, or cut back by negative ones. Empty when nothing is left.
    Chain extended(double atStart, double atEnd) const;
    Chain reversed() const;
    Chain transformed(const Transform2D& transform) const;
    void append(const Chain& other);
    /// Halves the longest edges until there are as many as asked. The shape stays.
    void refineTo(std::size_t edgeCount);
    /// Both ends and enough points between them, so a loop repeats its first point.
    std::vector<Point2D> flattened(double tolerance = kFlatness) const;

    friend bool operator==(const Chain&, const Chain&) = default;
};

/// Every size of a line must have the same points: gives all the chains as many edges as the one with the most.
void equalizeEdgeCounts(std::span<Chain> sizes);

} // namespace OrvelSystem
