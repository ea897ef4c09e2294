/*
 * Checks how sew lines are fitted to an outline. sewPointToBorderPoint ties their ends to the
 * outline and may change both maps; linePoints finds the segment nearest to an end, and isPolygone
 * tells whether a line stays clear of itself. The later tests cut away stretches that run along
 * the outline, use sew lines to close internal lines, and move sew lines over to the internal
 * ones. closedRectangle() gives five vertices, the last repeating the first.
 */
#include "Building/SewLineCrossing.h"
#include "Building/SewLineEnds.h"
#include "Building/SewLineOverlaps.h"
#include "support/TypedLines.h"

namespace OrvelSystem::Building {
namespace {

using namespace Testing;
using testing::ElementsAre;

constexpr TrimRules kTrimming{.onOutline = 0.01};

TEST(SewLineEnds, BecomeVerticesOfTheOutline)
{
    const Point o(0, 0), r(40, 0), rt(40, 60), t(0, 60), mid(20, 35);
    // At factor 1.0 an end 0.5 away is projected onto the outline, and the new vertex goes into
    // both lines; at factor 0.1 the same gap is too wide. An end only 0.05 away goes into the
    // outline as it is. An end on a corner, such as rt, adds no vertex.
    const struct {
        const char* story;
        double factor;
        std::vector<std::vector<Point>> sew;
        Places outline;
        Places firstSewLine;
    } cases[] = {
        {"extended to the outline",
         1.0,
         {{{0.5, 30}, mid, {39.5, 30}}},
         {o, r, {40, 30}, rt, t, {0, 30}, o},
         {{0, 30}, {0.5, 30}, mid, {39.5, 30}, {40, 30}}},
        {"too far for a millimetre file", 0.1, {{{0.5, 30}, mid}}, {o, r, rt, t, o}, {{0.5, 30}, mid}},
        {"close enough as it is", 1.0, {{{0.05, 30}, rt}}, {o, r, rt, t, {0.05, 30}, o}, {{0.05, 30}, rt}},
        {"on one segment, one end projected",
         1.0,
         {{{10, 0.5}, mid, {30, 0}}},
         {o, {10, 0}, {30, 0}, r, rt, t, o},
         {{10, 0}, {10, 0.5}, mid, {30, 0}}},
        {"on one segment, against its direction",
         1.0,
         {{{30, 0}, mid, {10, 0}}},
         {o, {10, 0}, {30, 0}, r, rt, t, o},
         {{30, 0}, mid, {10, 0}}},
        {"an extension that would cross the line",
         1.0,
         {{{20, 0.5}, {25, 5}, {25, 0.25}, {10, 0.25}, {0, 30}}},
         {o, r, rt, t, o},
         {{20, 0.5}, {25, 5}, {25, 0.25}, {10, 0.25}, {0, 30}}},
        {"several lines: none projected, and a closed one passed over",
         1.0,
         {{{10, 0}, {0.5, 30}}, {{5, 5}, {6, 5}, {6, 6}, {5, 5}}, {{20, 0}, mid}},
         {o, {10, 0}, {20, 0}, r, rt, t, o},
         {{10, 0}, {0.5, 30}}},
    };
    // In the crossing case, lengthening (20, 0.5) down to (20, 0) would cut the stroke at y =
    // 0.25, so the whole line is left untied, even its end (0, 30) on the outline. With several
    // sew lines, (0.5, 30) is not projected, but (10, 0) and (20, 0) already lie on the outline
    // and become vertices.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.story);
        PolylineMap outline = lines({closedRectangle(40, 60)});
        PolylineMap sew = lines(each.sew);
        sewPointToBorderPoint(outline, sew, each.factor, false, kTrimming);
        EXPECT_THAT(places(outline.at(0)), areNear(each.outline));
        EXPECT_THAT(places(sew.begin()->second), areNear(each.firstSewLine));
    }
}

TEST(SewLineEnds, LeaveCurvesAndNotchesAsTheyAreAndFollowTheGradingOfTheirSegment)
{
    PolylineMap outline =
        lines({{graded({0, 0}, {{}, {}}), graded({40, 0}, {{}, {4, 0}}), curvePoint(40, 60), notch(0, 60)}});
    PolylineMap sew = lines({{{0, 60}, {40, 60}}});
    sewPointToBorderPoint(outline, sew, 1.0, false, kTrimming);
    // The curve goes on through the curve point that the sew line ends on, as it does without sew lines.
    EXPECT_EQ(outline.at(0).vertices[2].type, PointType::Curve);
    EXPECT_EQ(outline.at(0).vertices[3].type, PointType::Notch);

    sew = lines({{{10, 0.5}, {20, 30}}});
    sewPointToBorderPoint(outline, sew, 1.0, false, kTrimming);
    // The new vertex (10, 0) is a quarter of the way along a segment whose far end moves by (4, 0)
    // in the second size, so it moves by (1, 0).
    EXPECT_THAT(outline.at(0).vertices[1].sizeOffsets, areNear({{}, {1, 0}}));
}

TEST(SewLineEnds, AClosedSewLineIsOpenedOnlyAtAFoldAndNothingAttachesToAnEmptyOutline)
{
    // The closing stroke from (0, 59) to (0, 1) lies on the left side of the rectangle. With a
    // fold, the sew line loses its closing vertex, and its two ends become vertices of the
    // outline: 5 + 2 = 7.
    const PolylineMap closed = lines({{{0, 1}, {39, 1}, {39, 59}, notch(0, 59), {0, 1}}});
    for (const bool folded : {false, true}) {
        PolylineMap outline = lines({closedRectangle(40, 60)});
        PolylineMap sew = closed;
        sewPointToBorderPoint(outline, sew, 1.0, folded, kTrimming);
        EXPECT_EQ(sew.at(0).vertices.size(), folded ? 4U : 5U);
        EXPECT_EQ(sew.at(0).vertices[3].type, PointType::Notch);
        EXPECT_EQ(outline.at(0).vertices.size(), folded ? 7U : 5U);
    }

    // One vertex makes no segment to attach to, so the sew line stays closed even with a fold.
    PolylineMap outline = lines({{{0, 0}}});
    PolylineMap sew = closed;
    sewPointToBorderPoint(outline, sew, 1.0, true, kTrimming);
    EXPECT_EQ(places(sew), places(closed));
}

TEST(SewLineEnds, AnEndAsNearToTwoSegmentsTakesTheLaterAtTheStartAndTheEarlierAtTheEnd)
{
    // (9.75, 0.25) lies a quarter from the bottom and from the right side of the corner at (10, 0).
    for (const bool atStart : {true, false}) {
        // nextIndex names the vertex where the segment ends: 1 for the bottom, 2 for the right
        // side. The coordinates are exact in binary, so both distances are exactly 0.25 and only
        // the rule for ties decides.
        PolylineMap outline = lines({{{0, 0}, {10, 0}, {10, 10}}});
        SewLineEnd corner{{9.75, 0.25}, {}};
        SewLineEnd far{{5, 5}, {}};
        linePoints(outline, atStart ? corner : far, atStart ? far : corner);
        EXPECT_EQ(corner.hit.nextIndex, atStart ? 2U : 1U) << atStart;
        EXPECT_EQ(corner.hit.distance, 0.25);
    }
}

TEST(SewLineCrossing, RefusesCrossingsContactsAndRetracing)
{
    // A line may end on its own first vertex, which closes it, but not on a later vertex or inside
    // a stroke. In the first refused case the last stroke, at y = 1, cuts the one at x = 1.
    const std::pair<std::vector<Point>, bool> cases[] = {
        {{{0, 0}, {2, 0}, {2, 2}}, true},
        {{{0, 0}, {1, 0}, {2, 0}}, true},
        {{{0, 0}, {2, 0}, {2, 2}, {0, 0}}, true},
        {{{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 1}, {0.5, 1}}, false},
        {{{0, 0}, {2, 0}, {2, 2}, {1, 0}}, false},
        {{{0, 0}, {2, 0}, {1, 0}}, false},
        {{{0, 0}, {2, 0}, {2, 2}, {3, 1}, {2, 0}}, false},
    };
    for (const auto& [vertices, simple] : cases)
        EXPECT_EQ(isPolygone(line(vertices), vertices.front(), vertices.back()), simple)
            << testing::PrintToString(places(vertices));
}

TEST(SewLineOverlaps, OnlyWhatLeavesTheOutlineRemains)
{
    const Point o(0, 0), r(40, 0), rt(40, 60), t(0, 60), in(20, 30), nearR(40.005, 0);
    const auto trimmed = [&](const std::vector<std::vector<Point>>& sew, const TrimRules& rules) {
        PolylineMap map = lines(sew);
        deleteOverPointInSewAndOutline(lines({closedRectangle(40, 60)}), map, rules);
        return places(map);
    };
    // nearR is 0.005 from the corner, within the 0.01 of kTrimming, so the strokes from o to nearR
    // and from rt to t count as lying on the outline, and the first line falls into two. {t, rt,
    // r} vanishes, while {o, r}, a single stroke, stays. Without that tolerance nothing is cut
    // from {o, nearR, in}.
    EXPECT_THAT(trimmed({{o, nearR, in, rt, t, {5, 50}}, {o, r}, {t, rt, r}}, kTrimming),
                ElementsAre(Places{nearR, in, rt}, Places{t, {5, 50}}, Places{o, r}));
    EXPECT_THAT(trimmed({{o, nearR, in}}, {}), ElementsAre(Places{o, nearR, in}));
    // Closed at its curve point, cut at the outline, and joined again across the closing vertex.
    EXPECT_THAT(trimmed({{in, o, r, curvePoint(30, 20)}}, kTrimming), ElementsAre(Places{r, {30, 20}, in, o}));

    const std::vector<Point> loop{curvePoint(1, 1), {2, 1}, {2, 2}, curvePoint(1, 1)};
    // The loop is closed already and keeps its four vertices by default; closeAgain adds a fifth.
    EXPECT_EQ(trimmed({loop}, kTrimming).front().size(), 4U);
    EXPECT_EQ(trimmed({loop}, {.closeAgain = true}).front().size(), 5U);
}

TEST(SewLineOverlaps, ASewLineWithTheEndsOfAnInternalLineClosesItAndGoes)
{
    const Point x(0, 0), y(10, 0), top(5, 5), other(20, 0);
    PolylineMap sew = lines({{x, y}, {x, y}, {y, other}, {x}});
    PolylineMap internal = lines({{y, other}, {y, top, x}});
    // One of the two {x, y} lines closes {y, top, x} and is used up; the other finds that line
    // closed and stays. {y, other} stays too, although an internal line has the same ends, because
    // that line is a single stroke.
    deleteOverPointInSewAndinternalline(sew, internal);
    EXPECT_THAT(places(sew), ElementsAre(Places{x, y}, Places{y, other}, Places{x}));
    EXPECT_EQ(places(internal.at(1)), (Places{y, top, x, y}));

    // A closed sew line that covers the whole internal line goes as well.
    sew = lines({{x, top, y, x}});
    internal = lines({{x, top, y}});
    deleteOverPointInSewAndinternalline(sew, internal);
    EXPECT_TRUE(sew.empty());
}

TEST(SewLineOverlaps, SewLinesAfterABreakInTheNumbersBecomeInternalLines)
{
    PolylineMap sew = lines({{{0, 0}, {1, 0}}, {{5, 5}, {6, 5}}, {}, {{7, 7}, {8, 7}, {8, 8}}});
    // This leaves the keys 0, 1 and 3. The line behind the gap is closed with a second (7, 7) and
    // takes the place of the line that the internal map held.
    sew.erase(2);
    PolylineMap internal = lines({{{7, 7}, {9, 9}}});
    sewingLinesToInternalLine(sew, internal);
    EXPECT_EQ(sew.size(), 2U);
    EXPECT_THAT(places(internal), ElementsAre(Places{{7, 7}, {8, 7}, {8, 8}, {7, 7}}));
}

} // namespace
} // namespace OrvelSystem::Building
