/*
 * Checks how loose strokes become longer lines. resetPolyline makes one outline and leaves out the
 * closing vertex, sortPolyline makes separate chains as the ChainRules allow and keeps closing
 * vertices, and connectLine joins lines within their map. Where several lines could join, their
 * order in the list decides. The last tests cover the direction of a sew line and the marking of
 * curve points.
 */
#include "Building/CurvePoints.h"
#include "Building/LineChains.h"
#include "Building/OutlineJoining.h"
#include "support/TypedLines.h"

namespace OrvelSystem::Building {
namespace {

using namespace Testing;
using testing::ElementsAre;

const Point a(0, 0), b(10, 0), c(10, 10), d(0, 10), e(-5, 5);

std::vector<Places> chainsOf(PolylineMap map, const ChainRules& rules)
{
    std::vector<Places> all;
    for (const Polyline& chain : sortPolyline(std::move(map), rules))
        all.push_back(places(chain));
    return all;
}

TEST(OutlineJoining, MakesOneLineWithoutAClosingVertex)
{
    // Ends less than 0.1 apart count as closed: a gap of 0.099 drops the last vertex and hides the
    // lines after it, while 0.1 leaves the outline open. A stroke of 0.05 is below that limit and
    // still counts as a stroke. If two lines share their starts, the first is turned, so {a, b}
    // and {a, d} give b, a, d.
    const struct {
        const char* story;
        std::vector<std::vector<Point>> lines;
        Places joined;
    } cases[] = {
        {"end to start", {{a, b}, {b, c}}, {a, b, c}},
        {"end to end", {{a, b}, {c, b}, {c, d}}, {a, b, c, d}},
        {"start to start", {{a, b}, {a, d}}, {b, a, d}},
        {"start to end, closing", {{a, b, c}, {c, d, a}}, {c, b, a, d}},
        {"a retraced stretch", {{a, b, c}, {c, b, a}, {c, d}}, {a, b, c, d}},
        {"lines apart", {{a, b}, {c, d}}, {a, b, c, d}},
        {"a closed first line hides the others", {{a, b, c, {0.099, 0}}, {d, e}}, {a, b, c}},
        {"ends a millimetre apart", {{a, b, c, {0.1, 0}}}, {a, b, c, {0.1, 0}}},
        {"short strokes are no loops",
         {{a, {0.05, 0}}, {{0.05, 0}, b}, {b, {10, 0.05}}, {{10, 0.05}, c}},
         {a, {0.05, 0}, b, {10, 0.05}, c}},
        {"empty lines", {{}, {a, b}, {}}, {a, b}},
        {"one vertex", {{a}}, {}},
        {"nothing", {}, {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(places(resetPolyline(lines(each.lines))), each.joined) << each.story;
}

TEST(OutlineJoining, AMergedVertexKeepsTheNotchAndTheHigherRule)
{
    // The joint at b takes its type and angle from the second stroke and its rule from the first,
    // because 3 is higher than 2.
    const Polyline joined = resetPolyline(lines({{a, ruled(b, 3)}, {ruled(notch(10, 0, 45), 2), c}}));
    EXPECT_EQ(joined.vertices[1].type, PointType::Notch);
    EXPECT_EQ(joined.vertices[1].angle, 45);
    EXPECT_EQ(joined.vertices[1].gradeRule, 3);

    // The closing vertex at a is left out, so its notch and rule 7 have to pass to the first
    // vertex.
    const Point first = resetPolyline(lines({{a, b, c, ruled(notch(0, 0, 30), 7)}})).vertices.front();
    EXPECT_TRUE(first.type == PointType::Notch && first.angle == 30 && first.gradeRule == 7);

    // A straight closing stroke adds no vertex and is dropped.
    const Point last = resetPolyline(lines({{a, b, c}, {ruled(notch(10, 10, 60), 5), a}})).vertices.back();
    EXPECT_TRUE(last.type == PointType::Notch && last.angle == 60 && last.gradeRule == 5);
}

TEST(OutlineJoining, ASlitKeepsItsShapeWhereverTheOutlineStarts)
{
    const Point mouth(5, 0), tip(5, 4);
    std::vector<Point> corners{a, mouth, tip, mouth, b, c, d};
    // The outline runs the slit there and back, yet neither stroke may be dropped as a retraced
    // stretch. When the mouth comes first, the chain is back at its start after two strokes and
    // must still go on to b.
    for (std::size_t start = 0; start < corners.size(); ++start) {
        std::vector<std::vector<Point>> strokes;
        for (std::size_t i = 0; i < corners.size(); ++i)
            strokes.push_back({corners[i], corners[(i + 1) % corners.size()]});
        EXPECT_EQ(places(resetPolyline(lines(strokes))), places(corners)) << start;
        std::ranges::rotate(corners, corners.begin() + 1);
    }
}

TEST(LineChains, GrowByTheLowestNumberedLineThatTouches)
{
    // nearB is 0.02 from b and touches it; offB is 0.04 away and does not. The chain therefore
    // takes the third line and passes over the second, and both b and nearB stay as vertices.
    const Point nearB(10.02, 0), offB(10.04, 0);
    const struct {
        const char* story;
        std::vector<std::vector<Point>> lines;
        ChainRules rules;
        std::vector<Places> chains;
    } cases[] = {
        {"in number order", {{a, b}, {c, e}, {b, c}, {}, {b, d}}, {}, {{a, b, c, e}, {b, d}}},
        {"only at the end", {{b, c}, {a, b}}, {}, {{b, c}, {a, b}}},
        {"at the start too", {{b, c}, {a, b}}, {.joinReversed = true}, {{a, b, c}}},
        {"near ends both stay", {{a, b}, {offB, d}, {nearB, c}}, {}, {{a, b, nearB, c}, {offB, d}}},
        {"not reversed", {{a, b}, {c, b}}, {}, {{a, b}, {c, b}}},
        {"reversed", {{a, b}, {c, b}}, {.joinReversed = true}, {{a, b, c}}},
        {"closed lines stay apart", {{e, a}, {a, b, c, a}, {a, d}}, {}, {{e, a, d}, {a, b, c, a}}},
        {"a closed chain stops", {{a, b}, {b, c, a}, {a, d}}, {}, {{a, b, c, a}, {a, d}}},
        {"closed lines join", {{e, a}, {a, b, c, a}, {a, d}}, {.joinClosed = true}, {{e, a, b, c, a, d}}},
    };
    // In the first case two lines start at b, and {b, c} wins because it comes before {b, d}. From
    // c the search goes back to the earlier {c, e}.
    for (const auto& each : cases)
        EXPECT_EQ(chainsOf(lines(each.lines), each.rules), each.chains) << each.story;
}

TEST(LineChains, AJointIsACurvePointIfTheNextLineSaysSoUnlessItIsANotch)
{
    const Polyline chain =
        sortPolyline(lines({{a, ruled(b, 4)}, {curvePoint(10, 0), notch(10, 10)}, {curvePoint(10, 10), d}}), {})
            .front();
    // The curve type comes from the start of the next line, the rule from the end of the line
    // before.
    EXPECT_EQ(chain.vertices[1].type, PointType::Curve);
    EXPECT_EQ(chain.vertices[1].gradeRule, 4);
    EXPECT_EQ(chain.vertices[2].type, PointType::Notch);
}

TEST(LineChains, ConnectingJoinsAtEitherEndAndMayRescan)
{
    const PolylineMap loose = lines({{b, c}, {d, e}, {d, c}, {a, b}, {}});
    PolylineMap joined = loose;
    // {d, e} does not touch at first, because the chain ends at c until {d, c} is added. The
    // rescan goes back for it; with Rescan::No it stays a line of its own. The result keeps key 0
    // but has number 3, the place of {a, b}, which is now in front.
    connectLine(joined);
    EXPECT_THAT(places(joined), ElementsAre(Places{a, b, c, d, e}, Places{}));
    EXPECT_EQ(joined.at(0).number, 3);

    joined = loose;
    connectLine(joined, Rescan::No);
    EXPECT_THAT(places(joined), ElementsAre(Places{a, b, c, d}, Places{d, e}, Places{}));
}

TEST(LineChains, ALoneSewLineRunsTheWayOfTheOutlineAndStartsOnNoCurvePointOfItsOwn)
{
    const PolylineMap outline = lines({closedRectangle(10, 10)});
    // Turned round, the line would be b, c, d and start on its curve point, so its last vertex is
    // also put in front. Once there is a second chain, the first one is left as it is.
    std::vector<Polyline> chains{line({d, c, curvePoint(10, 0)})};
    revertSewingLine(outline, chains);
    EXPECT_EQ(places(chains[0]), (Places{d, b, c, d}));

    chains = {line({d, c, b}), line({a, e})};
    revertSewingLine(outline, chains);
    EXPECT_EQ(places(chains[0]), (Places{d, c, b}));
}

TEST(CurvePoints, LieOnGentleBendsBetweenShortSimilarStrokes)
{
    // A rise of 0.3 over 1 is a turn of about 17 degrees and is marked; 0.4 over 1 is about 22
    // degrees and is not. The uneven strokes are 0.5 and 2.5 long. A repeated vertex makes a
    // stroke of length zero, which has no direction to compare.
    const struct {
        const char* story;
        Point middle;
        Point last;
        bool marked;
    } cases[] = {
        {"gentle", {1, 0}, {2, 0.3}, true},
        {"sharp", {1, 0}, {2, 0.4}, false},
        {"long strokes", {3, 0}, {5, 0}, false},
        {"uneven", {0.5, 0}, {3, 0}, false},
        {"a repeated vertex", {0, 0}, {1, 0}, false},
        {"there and back", {1, 0}, {0, 0}, false},
        {"beside a notch", {1, 0}, notch(2, 0), false},
    };
    for (const auto& each : cases) {
        Polyline strokes = line({a, each.middle, each.last});
        changePointType(strokes, 3.0);
        EXPECT_EQ(isCurvePoint(strokes.vertices[1]), each.marked) << each.story;
    }
}

} // namespace
} // namespace OrvelSystem::Building
