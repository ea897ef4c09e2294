/*
 * Copies rule numbers between vertices that lie at the same place and hands lines to the shared
 * grading; rules carried by dealPointGrand count only if it runs before setPointGrand.
 */
#include "RuleGrading.h"

#include "Building/RuleTableLookup.h"
#include "Building/VertexGrading.h"

#include <QCoreApplication>

#include <algorithm>
#include <ranges>

namespace OrvelSystem::DXF {

namespace {

bool atSamePlace(const Point& a, const Point& b)
{
    return isSamePosRelative(a, b, kSameGradePlace);
}

void carryRule(const Point& source, PolylineMap& target)
{
    // A number below 1 counts as no rule, so such an end leaves the target's own rule untouched.
    if (source.gradeRule < 1)
        return;
    for (Polyline& line : target | std::views::values) {
        for (Point& vertex : line.vertices) {
            // The first match in map order alone is stamped; on a closed line setPointGrand
            // spreads the rule to the other end.
            if (atSamePlace(vertex, source)) {
                vertex.gradeRule = source.gradeRule;
                return;
            }
        }
    }
}

} // namespace

bool readRuleTable(const QString& dxfPath, const std::string& tableName, RuleTable& table, double scale)
{
    const RuleTableLookup lookup{
        .missingTitle = QCoreApplication::translate("OrvelSystem::DXFImporter", "Grade Rule Table"),
        .missingText = QCoreApplication::translate("OrvelSystem::DXFImporter",
                                                   "No grade rule table found. Please select the file."),
        .offerAnotherFile = true,
    };
    return lookUpRuleTable(dxfPath, tableName, table, scale, lookup) == Building::RuleTableSearch::Loaded;
}

void setPointGrand(const RuleTable& rules, std::vector<Point>& vertices)
{
    // Only one end of a closed line bears the stamp of its rule.
    if (vertices.size() >= kSmallestLoop && atSamePlace(vertices.front(), vertices.back()))
        vertices.front().gradeRule = vertices.back().gradeRule =
            std::max(vertices.front().gradeRule, vertices.back().gradeRule);
    // Ends stamped 0 and 7 both hold 7 by now, so a loop starts and finishes on one rule.
    gradeByRules(rules, vertices, isCurve);
}

void dealPointGrand(PolylineMap& target, const PolylineMap& source)
{
    for (const Polyline& line : source | std::views::values) {
        if (line.vertices.empty())
            continue;
        // Where source lines share an end, the later line's valid rule replaces the earlier one.
        carryRule(line.vertices.front(), target);
        carryRule(line.vertices.back(), target);
    }
}

} // namespace OrvelSystem::DXF
