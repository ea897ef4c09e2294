// Gives vertices their per-size offsets: from the rules they name, or from their graded neighbours.
#pragma once

#include "Building/Polyline.h"
#include "Building/RuleTable.h"
#include "mainstay/Point2D.h"

#include <map>
#include <span>
#include <vector>

namespace OrvelSystem::Building {

/// Relative tolerances: of a vertex that doubles the closing anchor of its stretch, and of places in general.
inline constexpr double kDoubledAnchor = 1e-6;
inline constexpr double kSameGradePlace = 1e-5;

/// The component of b along a, in lengths of a; 0 when a is too short to give a direction.
double getOneOffset(Point2D a, Point2D b);

/// How p moves when the anchors a and b move by their offsets and the line between them keeps its shape.
/// Empty when p moves in no size. Throws std::out_of_range when a has fewer offsets than b.
std::vector<Point2D> interpolatedOffsets(Point2D a, const std::vector<Point2D>& offsetsA, Point2D b,
                                         const std::vector<Point2D>& offsetsB, Point2D p);

/// Intermediate grading: replaces p's offsets by those interpolated between the graded points a and b.
void Calcule_Gradation_Intermediaire(const Point& a, const Point& b, Point& p);

/// The vertices of a stretch (an anchor, the vertices between, the next anchor) that take interpolated offsets:
/// those between, up to the first that doubles the closing anchor.
std::span<Point> innerVertices(std::span<Point> stretch);

using VertexIterator = std::vector<Point>::iterator;

/// Interpolates the inner vertices of the stretch between two graded ones.
void interpolateBetween(VertexIterator opening, VertexIterator closing);

/// Interpolates the vertices after a line's last graded one and before its first, unless those two lie together.
void interpolateRoundEnds(std::vector<Point>& vertices, VertexIterator lastGraded, VertexIterator firstGraded);

/// Decides from a line's last graded vertex and those after it whether they lead round to its first graded vertex.
using WrapTest = bool (*)(std::span<const Point> tail);

/// True when the run holds a curve point and only its last vertex follows the curve points.
bool isCurve(std::span<const Point> run);
bool endsOnCurvePoint(std::span<const Point> run);

/// Vertices that name a rule of the table take its offsets, and those between them are interpolated.
void gradeByRules(const RuleTable& rules, std::vector<Point>& vertices, WrapTest wraps);

/// Appends the offset from `base` of the point at each size position, as many as there are entries. True when one of
/// them moves.
bool setGradingPoint(const std::map<int, Point2D>& sizePoints, Point2D base, std::vector<Point2D>& offsets);
/// The same for a place at every size position, in order.
bool setGradingPlaces(std::span<const Point2D> places, Point2D base, std::vector<Point2D>& offsets);

} // namespace OrvelSystem::Building
