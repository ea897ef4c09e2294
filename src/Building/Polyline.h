// The lines of a piece on their way from a file to the document: lists of typed vertices.
#pragma once

#include "Source/Point.h"
#include "mainstay/Rectangle.h"

#include <cstddef>
#include <map>
#include <vector>

namespace OrvelSystem::Building {

using Geometry::Point;
using Geometry::PointType;

/// The number of a line that a file did not give.
inline constexpr int kNoNumber = -1;

/// The fewest vertices of a line that can be closed.
inline constexpr std::size_t kSmallestLoop = 3;

/// What every drawn record begins with.
struct Entity {
    int layer = 0;
    int ruleNumber = 0;
    bool marked = false;
};

struct Line : Entity {
    Point start;
    Point end;
    int number = kNoNumber;

    void scale(double factor);
};

struct Polyline : Entity {
    int flags = -1;
    int number = kNoNumber;
    std::vector<Point> vertices;
    /// Kept by the plot import only; scaling leaves it alone.
    Rectangle bounds;

    void scale(double factor);
    void reverse();
};

/// The lines of one kind of a piece, by number, which is the order of the file.
using PolylineMap = std::map<int, Polyline>;

inline bool coincide(Point2D a, Point2D b)
{
    return a.equals(b, kEpsilon);
}

inline bool isCurvePoint(const Point& vertex)
{
    return vertex.type == PointType::Curve;
}

/// The points as the fitting takes them.
std::vector<Point*> runOf(std::vector<Point>& points);

/// True when the last vertex coincides with the first. A line without vertices is not closed.
bool isClosed(const Polyline& line);

/// True when both lines start and end at the same places, in the same direction.
bool haveSameEnds(const Polyline& a, const Polyline& b, double tolerance);

/// The smallest rectangle around the vertices; a default one when there is none.
Rectangle boundsOf(const std::vector<Point>& vertices);

/// The borders may touch.
bool encloses(const Rectangle& outer, const Rectangle& inner);

/// Files the line under its own number, in place of any line of that number.
void addToPolylineMap(Polyline line, PolylineMap& lines);

/// Where two vertices become one, a notch on the dropped one passes to the kept one.
void keepNotch(Point& kept, const Point& dropped);

/// Makes a curve point a turn point, at which curves end. Any other vertex keeps its kind.
void endCurvesAt(Point& vertex);

} // namespace OrvelSystem::Building
