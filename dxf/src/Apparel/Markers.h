// A file says what a vertex is by drawing something else at its place: a POINT, here called a marker, makes it a turn
// point, a curve point or a notch, and a text such as "# 12", a stamp, gives it a grade rule.
#pragma once

#include "Model.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace OrvelSystem::DXF {

/// Gives the marker's type to the vertices at its place. A notch stays a notch, and a curve point stays one under a
/// corner. True when there was such a vertex.
bool applyMarker(Polyline& polyline, const Point& marker, double tolerance);
bool applyMarker(Line& line, const Point& marker, double tolerance);

/// The place on the polyline nearest to a point: the step it lies on, from 0, and how far along it, from 0 to 1.
struct NearestPlace {
    std::size_t step = 0;
    double along = 0.0;
    Point2D position;
    double distance = 0.0;
};
/// A closed polyline has a step from its last vertex back to its first.
std::optional<NearestPlace> nearestPlace(const Polyline& polyline, Point2D point, bool closed);

/// Makes a notch of the polyline at a place on it: of the vertex there, if it has one within the tolerance, or else of
/// a new vertex on the step.
void cutNotchAt(Polyline& polyline, const NearestPlace& place, const Point& notch, double tolerance);

/// True for a quality validation curve.
bool isValidLine(const Polyline& polyline);

/// The rule of a text that consists of "#", white space and a number; 0 when the number is none.
std::optional<int> stampedRule(std::string_view text);

/// Gives the rule to what lies at a place, among the block's latest polyline, its latest line and its points.
/// A point that has the rule already is flagged.
void dealGradeRuleIdentifier(Block& block, Point2D place, int rule, double tolerance);

} // namespace OrvelSystem::DXF
