/*
 * Checks how loose polylines are thinned out, joined into outlines and turned into contours. The
 * same few points serve throughout, so that a line reads as a list of letters, and results are
 * compared as lists of positions. The joining tests go from whole sets of lines through
 * connectLine down to the search and the fork on a single pair.
 */
#include "PieceBuilding/RecordLines.h"

#include "PieceBuilding/LineJoining.h"
#include "support/TypedLines.h"

namespace OrvelSystem::Import {
namespace {

using namespace Testing;
using testing::ElementsAre;

// a, b and c lie on one straight line, d is above c, and e is off to the side.
const Point a(0, 0), b(10, 0), c(20, 0), d(20, 5), e(12, 9);

TEST(RecordLines, OfEqualTwoPointLinesTheLastStays)
{
    // {a, b} gives way to {b, a}, its reverse, and {a, e, a}, which runs out and back, to the
    // later {a, e}. The line from 5,-1 to 5,1 has the same midpoint as {a, b} but is another line
    // and must stay. Both copies of {a, b, c} stay, having three different points.
    PolylineMap map = lines({{a, b}, {a, e, a}, {b, a}, {{5, -1}, {5, 1}}, {a, e}, {a, b, c}, {a, b, c}});
    deleteTwoPointMap(map);
    EXPECT_THAT(places(map),
                ElementsAre(Places{b, a}, Places{{5, -1}, {5, 1}}, Places{a, e}, Places{a, b, c}, Places{a, b, c}));
}

TEST(RecordLines, ANotchIsASlitByItsAngleUnlessItHasAThickness)
{
    Point wedge = notch(10, 0);
    // The thickness alone is meant to turn this notch into a wedge; the first has just an angle,
    // which the slit must carry over.
    wedge.thickness = 0.5;
    const auto contour = Building::ContourBuilder(kPlotBuilding).convertToContour(lines({{notch(0, 0, 90), wedge, d}}));
    EXPECT_EQ(contour->points()[0]->notch, (Notch{90, Notch::Slit}));
    EXPECT_EQ(contour->points()[1]->notch->kind, Notch::Wedge);
}

TEST(LineJoining, JoinsAtEndsAndForksAndCutsLoopsFree)
{
    const struct {
        const char* story;
        std::vector<std::vector<Point>> lines;
        std::vector<Places> outlines;
        std::vector<Places> splitOff;
    } cases[] = {
        {"at the end", {{a, b}, {d, e}, {c, b}, {c, d}}, {{a, b, b, c, c, d, d, e}}, {}},
        {"at the start", {{b, c}, {b, a}, {e, a}}, {{e, a, a, b, b, c}}, {}},
        {"a branch on the line", {{a, b, c}, {e, b}}, {{a, b, b, e}}, {{b, c}}},
        {"the line as a branch", {{b, e}, {c, b, a}}, {{e, b, b, a}}, {{c, b}}},
        {"through its own start", {{b, d}, {d, e, b, a}}, {{b, d, d, e, b}}, {{a, b}}},
        {"back into itself", {{a, b, d}, {d, e, b}}, {{b, d, d, e, b}}, {{a, b}}},
        {"closed lines stay apart", {{a, b}, {b, c, d, b}, {d, e}}, {{a, b}, {b, c, d, b}, {d, e}}, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.story);
        PolylineMap map = lines(each.lines);
        // These pointers refer to entries of the map, which therefore has to outlive the joining
        // and must not lose entries meanwhile.
        std::vector<Polyline*> loose;
        for (auto& entry : map)
            loose.push_back(&entry.second);
        std::vector<Polyline*> joined;
        const std::vector<DxfPieces> records = connectLine(loose, joined);

        std::vector<Places> outlines;
        for (const DxfPieces& record : records)
            outlines.push_back(places(record.outlines.at(0)));
        EXPECT_EQ(outlines, each.outlines);
        // What is split off is looked for among the internal lines of the first record, not as
        // outlines of its own.
        EXPECT_EQ(places(records.front().internalLines), each.splitOff);
        EXPECT_EQ(joined.size(), records.size());
    }
}

TEST(LineJoining, CountsPositionsBeyondSixteenBits)
{
    std::vector<Point> straight;
    // 40002 points give positions up to 40001, beyond 32767, the largest signed 16-bit number.
    for (int i = 0; i < 40002; ++i)
        straight.emplace_back(i, 0);
    std::vector<Point> twice = straight;
    // The same place now occurs at positions 2 and 40000, so the first match can be told from all
    // matches.
    twice[2] = Point(40000, 0);
    EXPECT_EQ(indexSegment(twice, {40000, 0}), 2U);
    EXPECT_THAT(indexsSegment(twice, {40000, 0}), ElementsAre(2U, 40000U));

    // A line that ends there forks the long one at that far position: the short tail is split off.
    std::vector<Polyline> splitOff;
    Polyline joined = line(straight);
    ASSERT_TRUE(findSamePoint(joined, line({{40000, 0}, {40000, 9}}), splitOff));
    ASSERT_EQ(splitOff.size(), 1U);
    // Positions 0 to 40000 remain, which is 40001 points, and the line that joins adds 2. The
    // point at the fork is also the start of the tail.
    EXPECT_EQ(joined.vertices.size(), 40003U);
    EXPECT_THAT(places(splitOff[0]), ElementsAre(Point2D(40000, 0), Point2D(40001, 0)));
}

TEST(LineJoining, ABetterCurveReplacesTheLineWithItsEnds)
{
    // Both lines have the curve's ends. The one running the same way, a to c, is replaced in its
    // place, and its reverse is left alone.
    PolylineMap map = lines({{c, a}, {a, c}});
    Polyline curve = line({a, e, c});
    optimizeCurve(curve, map);
    EXPECT_THAT(places(map), ElementsAre(Places{c, a}, Places{a, e, c}));
    EXPECT_EQ(curve.number, 1);
}

} // namespace
} // namespace OrvelSystem::Import
