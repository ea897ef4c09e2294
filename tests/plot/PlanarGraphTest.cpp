#include "PlotAnalyse/PlanarGraph.h"
#include "PlotFiles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace OrvelSystem::Import {
namespace {

using Strokes = std::vector<std::vector<Point2D>>;

/// The strokes as a plotter may vary them: in another order and direction, a closed one started elsewhere, and every
/// segment its own stroke. Seed 0 leaves them as they are.
Strokes varied(Strokes strokes, unsigned seed)
{
    if (seed == 0)
        return strokes;
    std::mt19937 chance(seed);
    const bool eachSegment = chance() % 3 == 0;
    return strokesAsVaried(std::move(strokes), chance, eachSegment);
}

/// The areas that the graph's faces enclose, smallest first, and how many edges it has and how many strokes run along
/// them.
struct Measured {
    std::vector<double> areas;
    std::size_t edges = 0;
    std::size_t doubled = 0;
    double outside = 0.0; ///< The area round the outside, with its sign.
};

Measured measure(const PlanarGraph& graph)
{
    Measured measured;
    for (const PlanarGraph::Face& face : graph.faces()) {
        if (face.encloses())
            measured.areas.push_back(std::round(face.doubleArea / 2 * 1e6) / 1e6);
        else
            measured.outside += face.doubleArea / 2;
    }
    std::ranges::sort(measured.areas);
    measured.edges = graph.edges().size();
    for (const PlanarGraph::Edge& edge : graph.edges())
        measured.doubled += edge.strokes > 1 ? 1 : 0;
    return measured;
}

TEST(PlanarGraph, FindsEachAreaThatTheStrokesEncloseOnceHoweverTheyArePlotted)
{
    const std::vector<Point2D> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const struct {
        const char* story;
        Strokes strokes;
        std::vector<double> areas;
        std::size_t edges, doubled;
    } cases[] = {
        {"a square and its diagonals, which cross without a point there",
         {square, {{0, 0}, {10, 10}}, {{10, 0}, {0, 10}}},
         {25, 25, 25, 25},
         8,
         0},
        {"four lines that cross in a hash",
         {{{-5, 0}, {15, 0}}, {{-5, 10}, {15, 10}}, {{0, -5}, {0, 15}}, {{10, -5}, {10, 15}}},
         {100},
         12,
         0},
        {"a notch tick that stands on an edge between its points", {square, {{5, 0}, {5, 0.6}}}, {100}, 2, 0},
        {"a seam line drawn on past a corner along the outline", {square, {{5, 0}, {15, 0}}}, {100}, 3, 1},
        {"a slit drawn out and back along itself", {square, {{10, 5}, {7, 5}, {10, 5}}}, {100}, 2, 1},
        {"a stroke that crosses itself", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}}, {25, 25}, 2, 0},
        {"a band squared off outside the hem, ending on its points",
         {{{0, 0}, {2.5, 0}, {7.5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{2.5, 0}, {2.5, -3}, {7.5, -3}, {7.5, 0}}},
         {15, 100},
         3,
         0},
        {"two squares packed side by side, the edge they share split at other points by each",
         {{{0, 0}, {10, 0}, {10, 3}, {10, 10}, {0, 10}, {0, 0}},
          {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 6}, {10, 0}}},
         {100, 100},
         3,
         1},
        {"a line that crosses a stroke near one of its points, taken to pass through it",
         {square, {{12.0, -2}, {8.01, 2}}},
         {100},
         3,
         0},
    };
    for (const auto& each : cases) {
        for (unsigned seed = 0; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(each.story) + ", seed " + std::to_string(seed));
            const Strokes strokes = varied(each.strokes, seed);
            const Measured measured = measure(PlanarGraph(strokes, 0.03));
            EXPECT_THAT(measured.areas, testing::ElementsAreArray(each.areas));
            EXPECT_EQ(measured.doubled, each.doubled);
            // Strokes that meet end to end are one line, however the pen runs were split.
            EXPECT_EQ(measured.edges, each.edges);
            double enclosed = 0;
            for (const double area : measured.areas)
                enclosed += area;
            EXPECT_NEAR(measured.outside, -enclosed, 1e-9) << "the outside goes round every area once";
        }
    }
}

TEST(PlanarGraph, TakesStretchesDrawnAStepApartAsOneEdgeDrawnTwice)
{
    // Two pieces packed against each other, each drawn whole, the second a plotter step to the right of the first and
    // its corner a step higher: the shared edge is drawn twice, at points of its own each time.
    const double step = 0.0025;
    const Strokes pieces{
        {{0, 0}, {10, 0}, {10, 2.5}, {10, 7}, {10, 10}, {0, 10}, {0, 0}},
        {{10 + step, step}, {25, 0}, {25, 10}, {10 + step, 10}, {10 + step, 4}, {10 + step, step}},
        // A notch tick that stands on the shared edge between its points, and ends a step short of it.
        {{10 - 0.5, 5}, {10 - step, 5}},
    };
    for (unsigned seed = 0; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const PlanarGraph graph(varied(pieces, seed), DrawingTolerances{.snap = 0.03, .onePoint = 0.0075});
        std::vector<double> areas;
        for (const PlanarGraph::Face& face : graph.faces()) {
            if (face.encloses())
                areas.push_back(face.doubleArea / 2);
        }
        std::ranges::sort(areas);
        ASSERT_EQ(areas.size(), 2);
        EXPECT_NEAR(areas[0], 100, 0.05);
        EXPECT_NEAR(areas[1], 150, 0.05);
        const auto twice = std::ranges::count_if(graph.edges(), [](const auto& edge) { return edge.strokes == 2; });
        EXPECT_EQ(twice, 2) << "the shared edge, from corner to corner, cut where the tick stands on it";
        EXPECT_EQ(graph.edges().size(), 5);
    }
}

TEST(PlanarGraph, StopsCuttingOnceTheStrokesHaveCrossedTooOften)
{
    // Thirty lines each way cross nine hundred times.
    Strokes hash;
    for (int k = 0; k < 30; ++k) {
        hash.push_back({{-1, k + 0.5}, {31, k + 0.5}});
        hash.push_back({{k + 0.5, -1}, {k + 0.5, 31}});
    }
    for (const auto& [most, tangled] : {std::pair(899U, true), std::pair(900U, false)}) {
        const DrawingTolerances tolerances{.snap = 0.03, .onePoint = 0.0075, .mostCrossings = most};
        EXPECT_EQ(PlanarGraph::crossesTooOften(hash, tolerances), tangled) << most;
        const PlanarGraph graph(hash, tolerances);
        EXPECT_EQ(graph.tooTangled(), tangled) << most;
        EXPECT_EQ(graph.edges().empty(), tangled) << most;
    }
    EXPECT_EQ(PlanarGraph(hash, 0.03).crossings(), 900);
}

TEST(PlanarGraph, GoesRoundAnAreaBySidesThatMeetAtItsNodes)
{
    // A square with a tick inside: the face goes out along the tick and back.
    const PlanarGraph graph({{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{5, 0}, {5, 0.6}}}, 0.03);
    const auto inner = std::ranges::find_if(graph.faces(), &PlanarGraph::Face::encloses);
    ASSERT_NE(inner, graph.faces().end());
    EXPECT_EQ(inner->sides.size(), 3) << "round the square from the foot, to the tip and back";
    for (std::size_t i = 0; i < inner->sides.size(); ++i) {
        const PlanarGraph::Side side = inner->sides[i];
        const PlanarGraph::Side after = inner->sides[(i + 1) % inner->sides.size()];
        EXPECT_EQ(graph.nodeOf(PlanarGraph::twin(side)), graph.nodeOf(after));
        EXPECT_EQ(graph.next(side), after);
        EXPECT_EQ(graph.faceOf(side), static_cast<std::size_t>(inner - graph.faces().begin()));
    }
    const std::vector<Point2D> ring = graph.ringOf(*inner);
    EXPECT_TRUE(ring.front().equals(ring.back()));
    EXPECT_EQ(std::ranges::count_if(ring, [](Point2D p) { return p.equals({5, 0.6}); }), 1);
}

} // namespace
} // namespace OrvelSystem::Import
