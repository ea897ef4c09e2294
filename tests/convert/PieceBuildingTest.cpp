/*
 * Feeds hand-made converter pieces, a 40 by 60 outline with sew lines and a fold, to the steps
 * between parsing and the finished document. Some tests call a single step that changes the piece
 * or its points in place: choosing the outer line, attaching seam ends, filling in grading. Others
 * run addPieces() through built() and measure the piece it adds.
 */
#include "Converted.h"

#include "PieceBuilding.h"
#include "SewLineAttachment.h"
#include "SewLinesOverOutline.h"
#include "UngradedPoints.h"
#include "mainstay/OrvelMainWindow.h"
#include "support/Transcript.h"
#include "support/TypedLines.h"

namespace OrvelSystem::Testing {
namespace {

using namespace Converter;
using testing::ElementsAre;

std::vector<Point> box(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
}

converterpiece record(const std::vector<std::vector<Point>>& sewLines = {}, Line mirror = {})
{
    converterpiece piece;
    piece.name = "A";
    piece.outlines = lines({closedRectangle(40, 60)});
    piece.sewLines = lines(sewLines);
    piece.mirrorLine = std::move(mirror);
    return piece;
}

Line fold(Point2D start, Point2D end)
{
    return {{}, start, end, 1};
}

Converted built(const converterpiece& piece, const PieceOptions& options)
{
    // An empty piece goes ahead of the real one, so each use also checks that it does no harm. The
    // returned Converted shares ownership of its piece and can outlive this local document.
    ImportResult result{.messages = {}, .document = std::make_shared<Document>()};
    EXPECT_TRUE(addPieces(*result.document, {converterpiece(), piece}, options));
    return {result, "A"};
}

TEST(ConverterSeams, TheOutermostLineIsTheOneThatIsCut)
{
    // The second box surrounds the outline and takes its place, and the old outline becomes a sew
    // line. The small closed box and the line that ends at x = 45, beyond the new edge at 41,
    // become internal lines. The open line that stays inside remains a seam.
    converterpiece piece = record({box(5, 5, 9, 9), box(-1, -1, 41, 61), {{5, 20}, {45, 20}}, {{5, 30}, {35, 30}}});
    handleOverSewline(piece);
    EXPECT_THAT(places(piece.outlines), ElementsAre(places(box(-1, -1, 41, 61))));
    EXPECT_THAT(places(piece.sewLines), ElementsAre(places(closedRectangle(40, 60)), Places{{5, 30}, {35, 30}}));
    EXPECT_THAT(places(piece.internalLines), ElementsAre(places(box(5, 5, 9, 9)), Places{{5, 20}, {45, 20}}));

    // This box crosses the edge at x = 40 without surrounding the piece, so it cannot become the
    // outline.
    converterpiece astride = record({box(5, 5, 45, 9)});
    handleOverSewline(astride);
    EXPECT_TRUE(astride.sewLines.empty());
    EXPECT_EQ(astride.internalLines.size(), 1U);
}

TEST(ConverterSeams, TheFoldMovesToTwoDistinctPointsOfTheNewOutline)
{
    // In the first two rows (0, 0) already lies on the new left edge, yet it moves to the corner
    // (0, -1); the fold keeps its direction.
    const struct {
        std::vector<Point> seam;
        Line before;
        Places after;
    } cases[] = {
        {box(0, -1, 41, 61), fold({0, 0}, {0, 60}), {{0, -1}, {0, 61}}},
        {box(0, -1, 41, 61), fold({0, 60}, {0, 0}), {{0, 61}, {0, -1}}},
        {box(0, 0, 41, 61), fold({0, 0}, {40, 0}), {{0, 0}, {41, 0}}},
    };
    for (const auto& [seam, before, after] : cases) {
        converterpiece piece = record({seam}, before);
        handleOverSewline(piece);
        EXPECT_EQ((Places{piece.mirrorLine.start, piece.mirrorLine.end}), after);
    }
}

TEST(ConverterSeams, EndsNearTheOutlineBecomeItsVertices)
{
    // An end 0.05 off the edge is attached, one 0.2 off is not. The end at (40, 60) counts as
    // attached but adds no vertex, as the corner is there already. The line that crosses itself
    // changes nothing. In the fifth row no line is attached, yet the ends exactly on the edge
    // become vertices.
    const struct {
        std::vector<std::vector<Point>> sewLines;
        int attached;
        Places bottomEdge;
    } cases[] = {
        {{{{30, 0}, {20, 9}}, {{10, 0.005}, {20, 9}}}, 2, {{10, 0.005}, {30, 0}}},
        {{{{10, 0.05}, {20, 9}, {40, 60}}}, 2, {{10, 0.05}}},
        {{{{10, 0.2}, {20, 9}, {30, 0.05}}}, 1, {{30, 0.05}}},
        {{{{10, 0.05}, {30, 9}, {10, 9}, {30, 0}}}, 0, {}},
        {{{{10, 0.05}, {20, 0}}, {{35, 0}, {32, 5}, {30, 0}}}, 0, {{20, 0}, {30, 0}, {35, 0}}},
        {{{{0, 0}, {40, 0}}, {{9, 0}}}, 0, {}},
    };
    for (const auto& [sewLines, attached, bottomEdge] : cases) {
        converterpiece piece = record(sewLines);
        // Removes the repeated first corner; the expected outline has it again, so the call must
        // also close an open outline.
        piece.outlines[0].vertices.pop_back();
        EXPECT_EQ(sewPointToBorderPoint(piece.outlines, piece.sewLines, 1e-5, false), attached);
        Places expected = places(closedRectangle(40, 60));
        expected.insert(expected.begin() + 1, bottomEdge.begin(), bottomEdge.end());
        EXPECT_EQ(places(piece.outlines[0]), expected);
    }
}

TEST(ConverterSeams, AHalfPieceKeepsASeamThatReachesTheFold)
{
    const converterpiece half = record({box(0, 1, 39, 59)}, fold({0, 0}, {0, 60}));
    const Converted attached = built(half, {.attachSewLines = true});
    // The seam's left side lies on the fold, so it is dropped and the seam stays open. Its two
    // ends join the four corners as vertices of the outline, which makes six.
    EXPECT_THAT(attached.lines(Path::Role::SewLine), ElementsAre(areNear({{0, 1}, {39, 1}, {39, 59}, {0, 59}})));
    EXPECT_EQ(attached.outline().vertices.size(), 6U);
    EXPECT_EQ(built(half, {}).lines(Path::Role::Internal).size(), 1U);
    EXPECT_EQ(built(half, {.useSewLines = false}).base().paths.size(), 2U);
}

TEST(ConverterPieces, AMirrorLineThatCutsThePieceIsLeftOut)
{
    converterpiece piece = record();
    piece.outlines = lines({{{0, 0}, {40, 10}, {30, 60}, {0, 0}}});
    // The first fold lies along the side from (30, 60) to (0, 0). The second is clear above the
    // piece, but the line through it at x = 20 would cut the piece in two.
    for (const auto& [mirror, count] : {std::pair{fold({0, 0}, {3, 6}), 1U}, {fold({20, 90}, {20, 99}), 0U}}) {
        piece.mirrorLine = mirror;
        EXPECT_EQ(built(piece, {}).lines(Path::Role::Mirror).size(), count);
    }
}

TEST(ConverterPieces, ReportProgressAndCanShowTheFilesVertices)
{
    const OrvelMainWindow window;
    const Transcript said;
    converterpiece piece = record({box(1, 1, 39, 59)});
    piece.internalLines = lines({{{5, 5}, {9, 9}}});
    // Five points of the outline, five of the seam and two of the internal line; the closing
    // points count as well.
    EXPECT_EQ(built(piece, {.addTemPoints = true}).marks().size(), 12U);
    EXPECT_THAT(said.progress, ElementsAre(0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100));
    EXPECT_FALSE(GetInfoBox()->value(InfoField::Progress));
}

TEST(ConverterGrading, OnlyStretchesWithCurvePointsAreInterpolated)
{
    // The points form a ring. (5, 0) is halfway between movements of 1 and 3 and gets 2. The
    // stretch from (0, 20) runs past the end of the list to (0, 0), falling from 5 to 1: 3 at (0,
    // 10) and 2 at (0, 5), which is no curve point itself. (10, 5) has no curve point in its
    // stretch and stays ungraded.
    std::vector<Point> vertices{{0, 5},  graded({0, 0}, {{0, 1}}),  curvePoint(5, 0), graded({10, 0}, {{0, 3}}),
                                {10, 5}, graded({0, 20}, {{0, 5}}), curvePoint(0, 10)};
    setPointGrand(vertices);
    EXPECT_THAT(vertices[2].sizeOffsets, areNear({{0, 2}}));
    EXPECT_THAT(vertices[4].sizeOffsets, ElementsAre());
    EXPECT_THAT(vertices[6].sizeOffsets, areNear({{0, 3}}));
    EXPECT_THAT(vertices[0].sizeOffsets, areNear({{0, 2}}));
}

} // namespace
} // namespace OrvelSystem::Testing
