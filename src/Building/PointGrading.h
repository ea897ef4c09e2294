// Grading of single points from a rule table: their places in each size, and new rules for ungraded vertices.
// A rule point is a point that says which rule holds at its place.
#pragma once

#include "Building/Polyline.h"
#include "Building/RuleTable.h"
#include "garmentry/model/OrvelPoint.h"
#include "garmentry/model/PointGradingRule.h"

#include <map>
#include <memory>
#include <vector>

namespace OrvelSystem::Building {

/// For each point of a list, by its position there, that point in every size.
using SizePoints = std::map<int, std::vector<Point>>;

/// Empty for a rule that the table lacks.
PointGradingRule CreatePointGradingRule(const RuleTable& rules, int rule);

/// Appends the reference point in every size, moved by the rule that holds at its place. Always true.
bool setPoint(const RuleTable& rules, const std::vector<Point>& rulePoints,
              const std::shared_ptr<OrvelPoint>& reference, std::vector<std::shared_ptr<OrvelPoint>>& out);

/// As above for several; a reference at no rule point moves like the one before it. Always true.
bool setPoint(const RuleTable& rules, const std::vector<Point>& rulePoints,
              const std::vector<std::shared_ptr<OrvelPoint>>& references, SizePoints& out);

/// Moves the points by their own offsets; one without offsets moves like the one before it.
/// False when a point after the first is left without any.
bool setPoint(const RuleTable& rules, const std::vector<Point*>& points, SizePoints& out);

/// Intermediate grading as a rule: when p moves between the rules of a and b, it gets a new rule and becomes a rule
/// point.
void Calcule_Gradation_Intermediaire(RuleTable& rules, const Point& a, const Point& b, Point& p,
                                     std::vector<Point>& rulePoints);

/// Makes a rule point of every vertex that lies between two vertices on rule points.
void AddPointInRule(RuleTable& rules, std::vector<Point>& rulePoints, std::vector<Polyline> lines);

/// Removes the points whose rule the table lacks. True when some remain.
bool deleteNoPointInRule(const RuleTable& rules, std::vector<Point>& points);

} // namespace OrvelSystem::Building
