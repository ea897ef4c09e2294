/*
 * Checks how points move from size to size: their offsets come from a numbered rule in a table, or
 * are worked out for points between two graded ones. The calls read gradeRule to fill sizeOffsets,
 * and some add rules to the table as well. In threeSizeRules(), rule 1 moves by (-1, -0.5),
 * nothing and (1, 0.5), rule 2 holds still, and rule 3 moves by (0, -2), nothing and (0, 2).
 */
#include "Building/LineChains.h"
#include "Building/PointGrading.h"
#include "Building/VertexGrading.h"
#include "support/TypedLines.h"

namespace OrvelSystem::Building {
namespace {

using namespace Testing;
using testing::IsEmpty;

TEST(Interpolation, CarriesAPointAlongWithItsAnchorsInPlaceOfItsOldOffsets)
{
    const Point a = graded({0, 0}, {{2, 1}, {0, 0}, {0, 0}});
    const Point b = graded({10, 0}, {{2, 1}, {10, 0}, {-10, 10}});
    Point p = graded({5, 2}, {{9, 9}});

    // The point follows the move that takes the old anchors to the new ones. In the third size b
    // goes from (10, 0) to (0, 10), so (5, 2) lands on (-2, 5), an offset of (-7, 3).
    Calcule_Gradation_Intermediaire(a, b, p);
    // Shifted, doubled, and turned by a quarter about a.
    EXPECT_THAT(p.sizeOffsets, areNear({{2, 1}, {5, 2}, {-7, 3}}));

    // Two anchors in one place give no direction to follow, so the point loses even its earlier
    // offsets.
    Calcule_Gradation_Intermediaire(a, a, p);
    EXPECT_THAT(p.sizeOffsets, IsEmpty());
    EXPECT_THROW(Calcule_Gradation_Intermediaire(Point(), b, p), std::out_of_range);
}

TEST(VertexGrading, InterpolatesBetweenRulesAndTreatsAnUnknownRuleAsNone)
{
    // Rule 99 is not in the table, so its vertex is placed halfway between rules 2 and 1 and gets
    // half of (-1, -0.5). The front and back vertices have a graded vertex on one side only and
    // stay ungraded.
    std::vector<Point> vertices{{-5, 0}, ruled({0, 0}, 2), ruled({5, 0}, 99), ruled({10, 0}, 1), {15, 0}};
    gradeByRules(threeSizeRules(), vertices, isCurve);

    EXPECT_THAT(vertices[3].sizeOffsets, areNear({{-1, -0.5}, {}, {1, 0.5}}));
    EXPECT_THAT(vertices[2].sizeOffsets, areNear({{-0.5, -0.25}, {}, {0.5, 0.25}}));
    EXPECT_EQ(vertices[2].gradeRule, 0);
    EXPECT_THAT(vertices.front().sizeOffsets, IsEmpty());
    EXPECT_THAT(vertices.back().sizeOffsets, IsEmpty());
}

TEST(VertexGrading, AClosingCurveLeadsRoundToTheFirstGradedVertexAndLeavesTheRulesAlone)
{
    // The last vertex is a curve point, so grading runs on from (0, 8) to (0, 0) across the end of
    // the list. (0, 8) moves by 2 and (0, 0) holds still, so (0, 2) moves by 2 * 2 / 8 = 0.5 and
    // (0, 6) by 1.5.
    const std::vector<Point> outline{{0, 2}, ruled({0, 0}, 2), ruled({9, 0}, 1), ruled({0, 8}, 3), curvePoint(0, 6)};
    std::vector<Point> vertices = outline;
    gradeByRules(threeSizeRules(), vertices, isCurve);
    EXPECT_THAT(vertices[0].sizeOffsets, areNear({{0, -0.5}, {}, {0, 0.5}}));
    EXPECT_THAT(vertices[2].sizeOffsets, areNear({{-1, -0.5}, {}, {1, 0.5}}));
    EXPECT_THAT(vertices[4].sizeOffsets, areNear({{0, -1.5}, {}, {0, 1.5}}));

    // The two tests differ on a curve that ends on a corner.
    for (const auto& [wraps, sizes] : {std::pair{WrapTest(isCurve), 3U}, {endsOnCurvePoint, 0U}}) {
        // Grading writes into the vertices, so both passes have to start from the ungraded
        // outline.
        vertices = outline;
        vertices.emplace_back(0, 4);
        gradeByRules(threeSizeRules(), vertices, wraps);
        EXPECT_EQ(vertices[4].sizeOffsets.size(), sizes);
    }
}

TEST(PointGrading, PlacesPointsInEverySizeAndCarriesOffsetsOn)
{
    const RuleTable rules = threeSizeRules();
    const std::vector<Point> rulePoints{ruled({1, 1}, 3), ruled({3, 3}, 99)};
    const auto at = [](double x) { return std::make_shared<OrvelPoint>(x, x); };

    SizePoints sizes;
    // The outer index of sizes is the point, the inner one the size. (2, 2) matches no rule point
    // and takes over the offsets of (1, 1); the unknown rule at (3, 3) ends that.
    setPoint(rules, rulePoints, {at(1), at(2), at(3)}, sizes);
    EXPECT_THAT(places(sizes[1]), areNear({{2, 0}, {2, 2}, {2, 4}}));
    EXPECT_THAT(places(sizes[2]), areNear({{3, 3}, {3, 3}, {3, 3}}));

    std::vector<std::shared_ptr<OrvelPoint>> single;
    setPoint(rules, rulePoints, at(1), single);
    ASSERT_EQ(single.size(), 3U);
    EXPECT_EQ(single[2]->position(), Point2D(1, 3));

    std::vector<Point> points{{0, 0}, graded({1, 0}, {{0, 1}, {0, 2}}), graded({2, 0}, {{7, 7}})};
    EXPECT_TRUE(setPoint(rules, runOf(points), sizes));
    EXPECT_EQ(sizes[0].size(), 3U);
    // The last point is placed with the two offsets of the point before it, not with its own
    // single one.
    EXPECT_THAT(places(sizes[2]), areNear({{2, 1}, {2, 2}}));
    points[1].sizeOffsets.clear();
    EXPECT_FALSE(setPoint(rules, runOf(points), sizes));

    EXPECT_EQ(CreatePointGradingRule(rules, 3).offset(SizeNumber(0)), Point2D(0, -2));
    EXPECT_TRUE(CreatePointGradingRule(rules, 99).isEmpty());
}

TEST(PointGrading, GivesMovingVerticesBetweenRulePointsRulesOfTheirOwn)
{
    RuleTable rules = threeSizeRules();
    std::vector<Point> rulePoints{ruled({0, 0}, 2), ruled({0, 8}, 3), ruled({4, 0}, 2), ruled({9, 9}, 99)};
    // (2, 0) lies between two vertices that hold still and gets no rule. (2, 4) is halfway from
    // (4, 0) to (0, 8) and moves by 1. The new rule points go to the end of the list, and dropping
    // (9, 9) brings them to places 3 and 4.
    AddPointInRule(rules, rulePoints, {line({{0, 0}, {2, 0}, {4, 0}, {2, 4}, {0, 8}, curvePoint(0, 2)})});

    ASSERT_TRUE(deleteNoPointInRule(rules, rulePoints));
    ASSERT_THAT(places(rulePoints), areNear({{0, 0}, {0, 8}, {4, 0}, {2, 4}, {0, 2}}));
    EXPECT_THAT(rules.offsets(rulePoints[3].gradeRule), areNear({{0, -1}, {}, {0, 1}}));
    EXPECT_THAT(rules.offsets(rulePoints[4].gradeRule), areNear({{0, -0.5}, {}, {0, 0.5}}));
    EXPECT_FALSE(deleteNoPointInRule(RuleTable(), rulePoints));
}

TEST(SizeCopies, GiveOneOffsetForEachPlaceGiven)
{
    // A size position that the map skips is read as the origin, and no position past the entries is read.
    std::vector<Point2D> offsets{{9, 9}};
    // The offsets are added behind what the vector holds: (1, 1) - (1, 1), then (0, 0) - (1, 1)
    // for the skipped position. The result is true because one of them is not zero.
    EXPECT_TRUE(setGradingPoint({{0, {1, 1}}, {2, {5, 5}}}, {1, 1}, offsets));
    EXPECT_THAT(offsets, areNear({{9, 9}, {0, 0}, {-1, -1}}));

    offsets.clear();
    EXPECT_FALSE(setGradingPoint({{0, {1, 1}}, {1, {1, 1}}}, {1, 1}, offsets));
    EXPECT_THAT(offsets, areNear({{}, {}}));
    EXPECT_FALSE(setGradingPoint({}, {1, 1}, offsets));
    EXPECT_EQ(offsets.size(), 2U);
}

TEST(PointGrading, ANewRuleKeepsItsNumberBeyondSixteenBits)
{
    RuleTable rules = threeSizeRules();
    // A signed sixteen-bit number would turn 40000 into -25536. The written 20 counts as 2 in this
    // table, so the midpoint moves by 1.
    parseRules(rules, "RULE: DELTA 40000 0,-20 0,0 0,20\n");
    std::vector<Point> rulePoints;
    Point between(0, 4);
    Calcule_Gradation_Intermediaire(rules, ruled({0, 0}, 2), ruled({0, 8}, 40000), between, rulePoints);
    EXPECT_EQ(between.gradeRule, 40001);
    ASSERT_EQ(rulePoints.size(), 1U);
    EXPECT_EQ(rulePoints[0].gradeRule, 40001);
    EXPECT_THAT(rules.offsets(40001), areNear({{0, -1}, {}, {0, 1}}));
}

TEST(LineChains, AJoinedLineKeepsAKeyBeyondSixteenBits)
{
    PolylineMap joined;
    joined[40000] = line({{0, 0}, {1, 0}});
    joined[40001] = line({{1, 0}, {2, 0}});
    connectLine(joined);
    ASSERT_EQ(joined.size(), 1U);
    EXPECT_THAT(places(joined.at(40000)), areNear({{0, 0}, {1, 0}, {2, 0}}));
}

} // namespace
} // namespace OrvelSystem::Building
