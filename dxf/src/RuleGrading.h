// Grading by the rule numbers that a DXF file stamps on its vertices, and the rule file that goes with them.
#pragma once

#include "Building/RuleTable.h"
#include "Model.h"

#include <QString>

#include <string>
#include <vector>

namespace OrvelSystem::DXF {

/// Fills the empty table from the rule file beside the DXF file, or from one that the user picks.
/// When the result is false the table is still empty.
bool readRuleTable(const QString& dxfPath, const std::string& tableName, RuleTable& table, double scale);

/// Grades the vertices of a line, or the internal points of a piece, by their rules; those between are interpolated.
void setPointGrand(const RuleTable& rules, std::vector<Point>& vertices);

/// Carries the rule numbers at the ends of the source lines to the target vertices at the same places.
void dealPointGrand(PolylineMap& target, const PolylineMap& source);

} // namespace OrvelSystem::DXF
