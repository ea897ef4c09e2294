/*
 * Turns grading rules into the places of a point in each size, and extends the rules to vertices
 * between graded ones. The setPoint overloads take offsets by position or from the point itself,
 * carry them on to ungraded points and expand them through inEverySize. AddPointInRule walks
 * lines, interpolates between neighbouring rule points and stores each result in both the table
 * and the shared list of rule points, where later lines find it.
 */
#include "Building/PointGrading.h"

#include "Building/VertexGrading.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

namespace OrvelSystem::Building {

namespace {

constexpr double kOnRulePoint = 1e-5;

/// The offsets of the rule that holds at a place; nothing when no rule point lies there.
std::optional<std::vector<Point2D>> offsetsAt(Point2D place, const RuleTable& rules,
                                              const std::vector<Point>& rulePoints)
{
    const auto found =
        std::ranges::find_if(rulePoints, [&](const Point& point) { return place.equals(point, kOnRulePoint); });
    if (found == rulePoints.end())
        return std::nullopt;
    // A rule point whose rule the table lacks gives an empty list, not nullopt. In setPoint that
    // replaces the carried offsets, so the point and those that follow it stay unmoved until
    // another rule point is met.
    return rules.ruleExist(found->gradeRule) ? rules.offsets(found->gradeRule) : std::vector<Point2D>();
}

std::vector<Point> inEverySize(const Point& point, const std::vector<Point2D>& offsets, const RuleTable& rules)
{
    // Without offsets the point is repeated once per size; with them the list starts empty and
    // gets one entry per offset.
    std::vector<Point> sizes(offsets.empty() ? rules.sizeCount() : 0, point);
    for (const Point2D offset : offsets)
        sizes.emplace_back(point + offset);
    return sizes;
}

/// Gives the vertex the rule of the rule point that it lies on, if there is one.
bool takeRule(Point& vertex, const std::vector<Point>& rulePoints)
{
    const auto found = std::ranges::find_if(
        rulePoints, [&](const Point& point) { return isSamePosRelative(point, vertex, kSameGradePlace); });
    if (found != rulePoints.end())
        vertex.gradeRule = found->gradeRule;
    return found != rulePoints.end();
}

void addRules(RuleTable& rules, std::vector<Point>& rulePoints, std::vector<Point>& vertices)
{
    const auto addBetween = [&](const Point& a, const Point& b, std::span<Point> between) {
        for (Point& vertex : between)
            Calcule_Gradation_Intermediaire(rules, a, b, vertex, rulePoints);
    };

    // The last vertex found on a rule point. Vertices before the first such one have no left
    // neighbour yet and are passed over here.
    auto anchor = vertices.end();
    for (auto vertex = vertices.begin(); vertex != vertices.end(); ++vertex) {
        if (!takeRule(*vertex, rulePoints))
            continue;
        if (anchor != vertices.end())
            addBetween(*anchor, *vertex, innerVertices({anchor, vertex + 1}));
        anchor = vertex;
    }
    if (anchor == vertices.end() || !endsOnCurvePoint(vertices))
        return;

    const auto first = std::ranges::find_if(vertices, [&](Point& vertex) { return takeRule(vertex, rulePoints); });
    if (isSamePosRelative(*anchor, *first, kSameGradePlace))
        return;
    // Grades the stretch across the line's ends: with rule points at vertices 1 and 4 of six, the
    // loop above handled 2 and 3, and these calls handle 5 and 0, between 4 and 1.
    addBetween(*anchor, *first, {anchor + 1, vertices.end()});
    addBetween(*anchor, *first, {vertices.begin(), first});
}

} // namespace

PointGradingRule CreatePointGradingRule(const RuleTable& rules, int rule)
{
    PointGradingRule result(false);
    if (rules.ruleExist(rule))
        for (const SizeNumber size : rules.gradingNest().sizeNumberList())
            result.setOffset(size, rules.offset(rule, size));
    return result;
}

bool setPoint(const RuleTable& rules, const std::vector<Point>& rulePoints,
              const std::shared_ptr<OrvelPoint>& reference, std::vector<std::shared_ptr<OrvelPoint>>& out)
{
    SizePoints places;
    // A list of one has nothing to carry over, so a reference on no rule point is appended once
    // per size, unmoved.
    setPoint(rules, rulePoints, {reference}, places);
    for (const Point& place : places[0])
        out.push_back(std::make_shared<OrvelPoint>(place.x, place.y, OrvelPoint::Category::Key));
    return true;
}

bool setPoint(const RuleTable& rules, const std::vector<Point>& rulePoints,
              const std::vector<std::shared_ptr<OrvelPoint>>& references, SizePoints& out)
{
    std::vector<Point2D> carried;
    for (int index = 0; const auto& reference : references) {
        carried = offsetsAt(reference->position(), rules, rulePoints).value_or(carried);
        out[index++] = inEverySize(Point(reference->position()), carried, rules);
    }
    return true;
}

bool setPoint(const RuleTable& rules, const std::vector<Point*>& points, SizePoints& out)
{
    std::vector<Point2D> carried;
    bool allGraded = true;
    for (int index = 0; const Point* point : points) {
        // A single offset counts as none, so the offsets of an earlier point stay in force.
        if (point->sizeOffsets.size() > 1)
            carried = point->sizeOffsets;
        if (carried.empty() && index > 0)
            allGraded = false;
        out[index++] = inEverySize(*point, carried, rules);
    }
    return allGraded;
}

void Calcule_Gradation_Intermediaire(RuleTable& rules, const Point& a, const Point& b, Point& p,
                                     std::vector<Point>& rulePoints)
{
    std::vector<Point2D> offsets = interpolatedOffsets(a, rules.offsets(a.gradeRule), b, rules.offsets(b.gradeRule), p);
    if (offsets.empty())
        return;
    // Set before the push, because the list keeps a copy and takeRule reads the number from it.
    p.gradeRule = rules.setOffset(std::move(offsets));
    rulePoints.push_back(p);
}

// The lines are copies, so the numbers written to their vertices are dropped; the result is what
// was added to rules and rulePoints.
void AddPointInRule(RuleTable& rules, std::vector<Point>& rulePoints, std::vector<Polyline> lines)
{
    for (Polyline& line : lines)
        addRules(rules, rulePoints, line.vertices);
}

bool deleteNoPointInRule(const RuleTable& rules, std::vector<Point>& points)
{
    std::erase_if(points, [&](const Point& point) { return !rules.ruleExist(point.gradeRule); });
    return !points.empty();
}

} // namespace OrvelSystem::Building
