// Grading of plotted lines from a rule table, or from one plot of the piece for each size. No import uses this.
#pragma once

#include "Building/RuleTable.h"
#include "PlotAnalyse/DxfPieces.h"

#include <QString>

#include <string>
#include <vector>

namespace OrvelSystem::Import {

using Building::RuleTable;

/// Replaces the table by that of the rule file beside the imported file, or of one that the user picks. Its keywords
/// must be in upper case, and a file that cannot be read ends the search. After false the table is empty.
bool readRuleTable(const QString& path, const std::string& tableName, RuleTable& table, double scale);

/// Grades the vertices by their rules and interpolates those between, round the start where a line ends in a curve.
void setPointGrand(const RuleTable& rules, std::vector<Polyline>& lines);

/// Gives the vertices of `target`, the piece in the sample size, their offsets to the same vertices of the copies.
/// False, with the target unchanged, unless there are two copies or more that match and have known sizes, one of them
/// the sample size, and the target has an outline where the copies have one. The outline's offsets go to the target's
/// first outline, whatever its key.
bool SetPointOffset(const std::vector<DxfPieces>& copies, const std::string& sampleSize, const RuleTable& rules,
                    DxfPieces& target);

} // namespace OrvelSystem::Import
