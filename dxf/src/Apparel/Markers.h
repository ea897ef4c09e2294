// A file says what a vertex is by drawing something else at its place: a POINT, here called a marker, makes it a turn
// point, a curve point or a notch, and a text such as "# 12", a stamp, gives it a grade rule.
#pragma once

#include "Model.h"

#include <optional>
#include <string_view>

namespace OrvelSystem::DXF {

/// Gives the marker's type to the vertices at its place. A notch stays a notch.
/// True when there was such a vertex.
bool applyMarker(Polyline& polyline, const Point& marker, double tolerance);
bool applyMarker(Line& line, const Point& marker, double tolerance);

/// Puts a notch that lies on a step of the polyline, between two of its vertices, into it as a vertex of its own.
/// True when it lay on one.
bool insertNotch(Polyline& polyline, const Point& notch, double tolerance);

/// True for a quality validation curve.
bool isValidLine(const Polyline& polyline);

/// The rule of a text that consists of "#", white space and a number; 0 when the number is none.
std::optional<int> stampedRule(std::string_view text);

/// Gives the rule to what lies at a place, among the block's latest polyline, its latest line and its points.
/// A point that has the rule already is flagged.
void dealGradeRuleIdentifier(Block& block, Point2D place, int rule, double tolerance);

} // namespace OrvelSystem::DXF
