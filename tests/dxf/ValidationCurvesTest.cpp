/*
 * Checks how dense curve lines are merged into the design lines they repeat, and how repeated
 * lines and grade rules are matched to an outline. Some tests run whole polyline lists through
 * validated, with a tolerance of 0.0001; others call single functions on polyline maps. The shared
 * points ab and bc bow one unit off the straight sides.
 */
#include "ValidationCurves.h"

#include "DxfPiece.h"
#include "RuleGrading.h"
#include "support/TypedLines.h"

namespace OrvelSystem::DXF {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::Field;

const Point a(0, 0), b(10, 0), c(10, 10), ab(5, -1), bc(11, 5);

std::vector<Polyline> validated(std::list<Polyline> polylines)
{
    std::list<Section> sections(1);
    for (int number = 0; Polyline & each : polylines)
        each.number = number++;
    sections.front().blocks.emplace_back().polylines = std::move(polylines);
    qualityValidationCurve(sections, 0.0001);
    const auto& merged = sections.front().blocks.front().polylines;
    return {merged.begin(), merged.end()};
}

TEST(ValidationCurves, GiveTheDesignLineItsShapeAndKeepItsMarks)
{
    const std::vector<Polyline> merged =
        validated({line({a, b}, 7), line({a, {0.00005, 0}, {0.0001, 0}, c}, Layer::SewLineValidation),
                   line({ruled(a, 3), ruled(notch(10, 0), 3), c}, Layer::Boundary),
                   line({ruled(a, 7), ab, {10.00005, 0}, bc, c}, Layer::BoundaryValidation)});

    ASSERT_THAT(merged,
                ElementsAre(Field(&Polyline::layer, 1), Field(&Polyline::layer, 14), Field(&Polyline::layer, 7)));
    EXPECT_EQ(places(merged[0]), (Places{a, ab, b, bc, c}));
    EXPECT_EQ(merged[0].number, 2);
    std::vector<std::pair<PointType, int>> marks;
    for (const Point& vertex : merged[0].vertices)
        marks.emplace_back(vertex.type, vertex.gradeRule);
    using enum PointType;
    // The curve's rule 7 replaces the 3 at a, while b keeps its notch and its rule, because
    // (10.00005, 0) matches it within the tolerance.
    EXPECT_EQ(marks, (decltype(marks){{Plain, 7}, {Curve, 0}, {Notch, 3}, {Curve, 0}, {Plain, 0}}));
    EXPECT_EQ(places(merged[1]), (Places{a, c}));
}

TEST(ValidationCurves, ThatMissAVertexOfTheLineAreNotUsed)
{
    const auto merged = validated({line({a, b, c}, Layer::Boundary), line({a, ab, bc, c}, Layer::BoundaryValidation)});
    EXPECT_EQ(places(merged.at(0)), (Places{a, b, c}));
}

TEST(ValidationCurves, AreFoundByTheirStartWhenTheCountsDiffer)
{
    // Three lines face two curves, so pairing by position would give the first curve to {c, b},
    // which neither curve fits.
    const auto merged =
        validated({line({c, b}, 8), line({a, b}, 8), line({a, ab, b}, 85), line({a, c}, 8), line({a, bc, c}, 85)});
    ASSERT_EQ(merged.size(), 3U);
    EXPECT_EQ(places(merged[0]), (Places{c, b}));
    EXPECT_EQ(places(merged[1]), (Places{a, ab, b}));
    EXPECT_EQ(places(merged[2]), (Places{a, bc, c}));

    PolylineMap map = lines({{b, a}, {a, b}});
    optimizeCurve(line({a, ab, b}), map);
    // Starts at b like {b, a} but never reaches a, so the map stays as it was.
    optimizeCurve(line({b, bc, c}), map);
    EXPECT_THAT(places(map), ElementsAre(Places{b, a}, Places{a, ab, b}));
}

TEST(RepeatedLines, AreKnownByTheirVertexCountAndFirstStroke)
{
    const PolylineMap map = lines({{a, ab, c}, {{0.005, 0}, b, bc}, {a}});
    // Matches the second entry by its three vertices and its first stroke, with 0.005 allowed at
    // the start; the differing third vertex does not count.
    EXPECT_TRUE(isOverLine(line({a, b, c}), map));
    EXPECT_FALSE(isOverLine(line({bc, b, a}), map));
    EXPECT_FALSE(isOverLine(line({a, b}), map));
    EXPECT_FALSE(isOverLine(line({a}), map));
}

TEST(RepeatedLines, LeaveTheOutlineFromTheirFirstStepOffItToTheirLast)
{
    const Point hem(5, 0), side(10, 5);
    const PolylineMap split = lines({{a, hem}, {hem, b}, {b, c}});
    EXPECT_FALSE(partLeaving(line({a, b, c}), split));
    EXPECT_FALSE(partLeaving(line({{0.005, 0}, b}), split));
    // A chord between two points of the outline leaves it.
    EXPECT_EQ(places(*partLeaving(line({a, hem, c}), split)), (Places{hem, c}));
    // The step from b to (5, 5) leaves the outline and the one to side returns; side to c lies on
    // it again and is left out.
    EXPECT_EQ(places(*partLeaving(line({a, b, {5, 5}, side, c}), split)), (Places{b, {5, 5}, side}));
}

TEST(RuleNumbers, PassFromTheEndsOfSewLinesToTheOutline)
{
    PolylineMap outline = lines({{ruled(a, 1), b}, {b, ruled(c, 2)}});
    // Rule 5 reaches b in the first polyline only. There a keeps its 1 despite the 6, and the
    // empty sew line is passed over.
    dealPointGrand(outline, lines({{}, {ruled({10.00001, 0}, 5), ruled(a, 6), c}}));
    EXPECT_THAT(outline[0].vertices, ElementsAre(Field(&Point::gradeRule, 1), Field(&Point::gradeRule, 5)));
    EXPECT_THAT(outline[1].vertices, ElementsAre(Field(&Point::gradeRule, 0), Field(&Point::gradeRule, 2)));
}

} // namespace
} // namespace OrvelSystem::DXF
