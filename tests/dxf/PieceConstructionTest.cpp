/*
 * Builds small pattern pieces in memory and checks what becomes of them in a document, from fitted
 * curves and grading to sew lines, names and refusals. The fixture draws a DxfPiece,
 * SetPointOffset may first merge copies in several sizes into it, and build passes the pieces to
 * addPieces. The tests then compare the shape of a size, by index 0 to 2 with the sample at 1,
 * with what was drawn. The BezierFitting tests call the curve fitting directly, without a
 * document.
 */
#include "PieceConstruction.h"

#include "BezierFitting.h"
#include "RuleGrading.h"
#include "SizeMerging.h"
#include "garmentry/model/Document.h"
#include "support/Transcript.h"
#include "support/TypedLines.h"

#include <QTextCodec>

namespace OrvelSystem::DXF {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

class PieceConstruction : public testing::Test
{
protected:
    static DxfPiece withOutline(const std::vector<Point>& vertices)
    {
        DxfPiece piece;
        piece.outline = lines({vertices});
        return piece;
    }

    // Returns a reference into the fixture's document, to the contents of the last piece. Calls
    // within one test add up in that document. The single flag sets both options of addPieces.
    const PieceContents& build(const std::vector<DxfPiece>& pieces, bool options = true)
    {
        addPieces(document, rules, pieces, QTextCodec::codecForName("Windows-1252"), options, options, 1.0);
        return document.pieces().back()->contents();
    }

    /// A front with a curved armhole, a dart line and a hole, whose size is `grow` times that of the sample.
    static DxfPiece front(const char* size, double grow, int curvePoints, Point2D drawnAt)
    {
        // Vertex 1 is (30, 0), the curve points follow, and the last two vertices are (0, 30) and
        // the corner again. With 17 curve points the step is 90 / 18 = 5 degrees and (0, 30) has
        // index 19, which the grading test relies on.
        std::vector<Point> outline{{0, 0}, {30, 0}};
        for (int i = 1; i <= curvePoints; ++i)
            outline.emplace_back(Point2D(30, 0).rotated(90.0 * i / (curvePoints + 1))).type = PointType::Curve;
        outline.insert(outline.end(), {{0, 30}, {0, 0}});
        DxfPiece piece = withOutline(outline);
        piece.internalLines[curvePoints] = line({{5, 5}, {10, 10}});
        piece.internalPoints = {{8, 2, PointType::PunchHole}};
        piece.outline[0].scale(grow);
        piece.internalLines[curvePoints].scale(grow);
        piece.internalPoints[0] *= grow;
        translate(piece, -drawnAt);
        piece.referenceLine.start = drawnAt;
        piece.sizeName = size;
        return piece;
    }

    Document document;
    RuleTable rules = threeSizeRules();
};

TEST_F(PieceConstruction, ACircleOfStrokesBecomesCurves)
{
    // Fewer than 36 edges is under half of the 72 asked of closedCircle, so keeping each stroke as
    // an edge would fail here.
    const Chain outline = build({withOutline(closedCircle(10, 72))}).base.outline()->chain();
    EXPECT_LT(outline.edges.size(), 36U);
    EXPECT_LT(offCircle(outline, 10, outline.bounds().center()), 0.05);
}

TEST_F(PieceConstruction, ARuleMovesItsPointAndTheCurvesBesideItFollow)
{
    DxfPiece piece = front("", 1.0, 17, {});
    std::vector<Point>& drawn = piece.outline[0].vertices;
    drawn[1].gradeRule = 1;
    drawn[19].gradeRule = drawn.back().gradeRule = 2;
    const PieceContents& built = build({piece});

    const Path& base = *built.base.outline();
    EXPECT_THAT(built.offsetsOf(base.vertices[1].id), areNear({{-1, -0.5}, {}, {1, 0.5}}));
    setPointGrand(rules, drawn);
    for (const std::size_t size : {0, 2}) {
        const Chain outline = built.shape(size).outline()->chain();
        // The drawing starts at (0, 0), so adding the place of the built first vertex carries a
        // drawn point into the document.
        for (const Point& vertex : drawn)
            EXPECT_LT(outline.distanceFrom(base.vertices[0].position + vertex + vertex.sizeOffsets.at(size)), 0.03);
    }
}

TEST_F(PieceConstruction, CopiesInThreeSizesMergeIntoAPieceThatReproducesEach)
{
    // The large size spends more points on its curve, and the copies come in no order.
    for (const int curvePoints : {17, 21}) {
        // 21 curve points lie 90 / 22, about 4.1 degrees apart, against 5 in the other sizes, so
        // in the second round the offsets of the large size cannot come from pairing vertices by
        // index.
        const std::vector<DxfPiece> copies{front("L", 1.1, curvePoints, {200, 7}), front("S", 0.9, 17, {-50, 0}),
                                           front("M", 1.0, 17, {100, 0})};
        DxfPiece merged = copies[2];
        ASSERT_TRUE(SetPointOffset(copies, "M", rules, merged));
        const PieceContents& built = build({merged}, false);

        const Point2D origin = built.base.outline()->vertices[0].position;
        for (const auto& [size, grow] : {std::pair{0U, 0.9}, {1U, 1.0}, {2U, 1.1}}) {
            const Shape shape = built.shape(size);
            Chain curve = shape.outline()->chain();
            // Drops the first and last edges, the straight sides, and leaves the armhole, an arc
            // about the corner with radius 27, 30 or 33.
            curve.edges = {curve.edges.begin() + 1, curve.edges.end() - 1};
            EXPECT_LT(offCircle(curve, 30 * grow, origin), 0.05);
            const Places inside{shape.marks.at(0).position - origin,
                                shape.pathsOf(Path::Role::Internal).at(0)->vertices[1].position - origin};
            EXPECT_THAT(inside, areNear({Point2D(8, 2) * grow, Point2D(10, 10) * grow}));
        }
    }
}

TEST_F(PieceConstruction, MergingRefusesSizesThatDoNotMatchAndFillsInMissingOnes)
{
    const DxfPiece sample = front("M", 1.0, 3, {});
    const DxfPiece large = front("L", 1.5, 3, {});
    // Starts from a fresh copy of the sample, so that nothing a refused merge may have written
    // reaches the next case.
    const auto merges = [&](const std::vector<DxfPiece>& copies) {
        DxfPiece out = sample;
        return SetPointOffset(copies, "M", rules, out);
    };
    EXPECT_FALSE(merges({sample}));
    DxfPiece other = large;
    other.internalLines.clear();
    EXPECT_FALSE(merges({sample, other}));
    other = large;
    other.outline[0].vertices.emplace_back(1, 1);
    EXPECT_FALSE(merges({sample, other}));

    // No small size, two holes at one place, and a line that starts on a curve point which only the sample has. The
    // small size that the file does not draw grades on as the sizes drawn beside it do.
    std::vector<DxfPiece> copies{large, sample};
    copies[0].internalPoints.emplace_back(8, 3);
    copies[1].internalPoints.emplace_back(8, 2);
    std::vector<Point>& dart = copies[1].internalLines[3].vertices;
    dart.insert(dart.begin(), {curvePoint(3, 3), curvePoint(4, 4)});
    DxfPiece out = copies[1];
    ASSERT_TRUE(SetPointOffset(copies, "M", rules, out));
    // The large hole is at 1.5 * (8, 2) = (12, 3), an offset of (4, 1) that the small size gets
    // reversed. The second goes from (8, 2) to (8, 3), so holes at one place still get offsets of
    // their own.
    EXPECT_THAT(out.internalPoints[0].sizeOffsets, areNear({{-4, -1}, {}, {4, 1}}));
    EXPECT_THAT(out.internalPoints[1].sizeOffsets, areNear({{0, -1}, {}, {0, 1}}));
    // Vertex 1 is the added (4, 4), which has no counterpart in the large size; vertex 3 is (10,
    // 10), drawn there at (15, 15).
    EXPECT_THAT(out.internalLines[3].vertices[1].sizeOffsets, IsEmpty());
    EXPECT_THAT(out.internalLines[3].vertices[3].sizeOffsets, areNear({{-5, -5}, {}, {5, 5}}));
}

TEST_F(PieceConstruction, InternalLinesThatMeetOnlyInTheSampleSizeKeepTheirOwnEnds)
{
    // At (20, 5) the first line stays put while the second starts at (22, 5) in the large size, so
    // the two may not be joined. The second and third move alike at (20, 30) and become one path
    // of 25 + (30 - 22) = 33.
    const Places still(3), outwards{{-2, 0}, {}, {2, 0}};
    DxfPiece piece = withOutline(closedRectangle(40, 60));
    piece.internalLines = lines({{graded({5, 5}, still), graded({20, 5}, still)},
                                 {graded({20, 5}, outwards), graded({20, 30}, outwards)},
                                 {graded({20, 30}, outwards), graded({30, 30}, still)}});
    const Shape large = build({piece}).shape(2);

    std::vector<double> lengths;
    for (const Path* path : large.pathsOf(Path::Role::Internal))
        lengths.push_back(path->chain().length());
    EXPECT_THAT(lengths, ElementsAre(testing::DoubleEq(15), testing::DoubleEq(25 + 8)));
}

TEST_F(PieceConstruction, ACurveIsDividedWhereAnotherSizeNeedsIt)
{
    // One parabola in the sample size, with a dent in the large one: 5 mm deep, or half a millimetre, which the curve
    // of the sample size moved to the large one misses by more than a graded size may miss its points.
    for (const double dent : {0.5, 0.05}) {
        std::vector<Point> drawn;
        // At x = 5 the parabola is 5 * 15 / 25 = 3 high, so the large size has 2.5 or 2.95 there,
        // and the other points do not move. The limit of 0.01 below is finer than the shallow
        // dent, so a curve that ignored it would fail.
        for (const double x : {0, 5, 10, 15, 20})
            drawn.push_back(graded(curvePoint(x, x * (20 - x) / 25), {{}, {}, {0, x == 5 ? -dent : 0.0}}));
        drawn.front().type = drawn.back().type = PointType::Turn;
        const PieceContents& built = build({withOutline(drawn)});

        const Point2D origin = built.base.outline()->vertices[0].position;
        const Chain large = built.shape(2).outline()->chain();
        for (const Point& vertex : drawn)
            EXPECT_LT(large.distanceFrom(origin + vertex + vertex.sizeOffsets[2]), 0.01) << "dent " << dent;
    }
}

TEST_F(PieceConstruction, SewLinesAndImportPointsComeOnlyWhenAskedFor)
{
    std::vector<DxfPiece> pieces{withOutline(closedRectangle(40, 60))};
    pieces[0].sewLines = lines({{{0.5, 30}, {20, 35}, {39.5, 30}}});
    pieces[0].internalPoints = {{5, 5}};
    setPieceTemPoint(pieces);

    // A copy, since the second build adds to the same document. The sew line is drawn 0.5 short of
    // both sides; its 5 vertices and the outline's 6 are two more than the three drawn and the
    // four corners.
    const Shape with = build(pieces, true).base;
    EXPECT_EQ(with.outline()->vertices.size(), 6U);
    EXPECT_EQ(with.pathsOf(Path::Role::SewLine).at(0)->vertices.size(), 5U);
    EXPECT_EQ(with.marks.size(), 5U + 3U + 2U);

    const Shape without = build(pieces, false).base;
    EXPECT_EQ(without.paths.size(), 1U);
    EXPECT_EQ(without.marks.size(), 1U);
}

TEST_F(PieceConstruction, BesideAClosedSewLineTheOthersAreInternalLines)
{
    DxfPiece piece = withOutline(closedRectangle(40, 60));
    // Equal first and last vertices close the middle line. It stands between two open ones, so
    // coming first or last cannot be what makes it the sew line.
    piece.sewLines = lines({{{9, 9}, {19, 9}}, {{1, 1}, {39, 1}, {39, 59}, {1, 1}}, {{9, 20}, {19, 20}}});
    const Shape& built = build({piece}).base;
    EXPECT_TRUE(built.pathsOf(Path::Role::SewLine).at(0)->closed);
    EXPECT_EQ(built.pathsOf(Path::Role::Internal).size(), 2U);
}

TEST_F(PieceConstruction, APieceGetsItsNameFoldTextsFlipAndTurnWhileProgressIsReported)
{
    DxfPiece piece = withOutline(closedRectangle(40, 60));
    piece.pieceName = "D\xE9vant";
    piece.mirrorLine = {{}, {0, 0}, {40, 0}, 0};
    piece.infoTexts = piece.pieceTexts = {OrvelText(1, 1, 1, 0, "text", {})};
    piece.symmetry = 1;
    piece.rotation = toRadians(90);
    DxfPiece sewn = piece;
    sewn.sewLines = lines({{{9, 9}, {19, 9}}});

    const Transcript transcript;
    const PieceContents& built = build({piece, sewn, piece});

    EXPECT_EQ(built.name, QString::fromUtf8("Dévant"));
    EXPECT_EQ(built.base.texts.size(), 2U);
    const Rectangle bounds = built.base.outline()->chain().bounds();
    const Chain fold = built.base.pathsOf(Path::Role::Mirror).at(0)->chain();
    // Mirroring x and then turning by 90 degrees takes the fold's end (40, 0) to (0, -40), and the
    // rectangle to x from -60 to 0 and y from -40 to 0. Seen from the left top (-60, 0), the fold
    // runs from (60, 0) to (60, -40); without the flip its ends would change places.
    EXPECT_THAT((Places{fold.start() - bounds.leftTop(), fold.end() - bounds.leftTop()}),
                areNear({{60, 0}, {60, -40}}));
    EXPECT_THAT(transcript.progress.mid(7, 8), ElementsAre(43, 43, 43, 45, 47, 50, 55, 70));
}

TEST_F(PieceConstruction, APointWithTooFewOffsetsEndsTheImportWithNothingAdded)
{
    const DxfPiece damaged = withOutline({{0, 0}, graded(curvePoint(5, 2), {{1, 1}}), {10, 0}, {5, -9}});
    // The intact piece comes first, so adding pieces one at a time would leave it behind when the
    // second one throws.
    EXPECT_THROW(build({withOutline(closedRectangle(4, 6)), damaged}), std::out_of_range);
    EXPECT_THAT(document.pieces(), IsEmpty());
}

TEST(BezierFitting, EndsOnARunThatNoCurveFollows)
{
    // A far point of a file in inches lands at no number in centimetres; the fit still ends, in straight steps.
    const double far = -1e308 * 2.54;
    // The first two runs hold an infinity, as -2.54e308 is beyond the range of a double. The third
    // holds finite numbers whose difference, 2e308, overflows.
    const std::vector<Point> cases[] = {
        {{0, 0}, {0, far}, {1, 0}},
        {{0, 0}, {far, 1}, {2, 2}, {3, 0}},
        {{0, 0}, {1, 1e308}, {2, -1e308}, {3, 0}, {4, 1}},
    };
    for (std::vector<Point> run : cases) {
        for (Point& point : run)
            point.sizeOffsets = {{}, {0.5, 0.5}};
        const auto start = std::make_shared<OrvelPoint>(gradedPoint(run.front()));
        const auto end = std::make_shared<OrvelPoint>(gradedPoint(run.back()));
        const CurveChain chain = createBezierCurve(start, end, runOf(run), 2);
        ASSERT_FALSE(chain.curves.empty());
        EXPECT_EQ(chain.curves.front()->p1(), start);
        EXPECT_EQ(chain.curves.back()->p2(), end);
        EXPECT_LE(chain.curves.size(), run.size() - 1);
    }
}

TEST(BezierFitting, GivesFiniteCurvesFromStartToEndOnAwkwardRuns)
{
    std::vector<Point> wave;
    for (int i = 0; i < 33000; ++i)
        wave.emplace_back(i, i % 2);
    const std::vector<Point> cases[] = {
        {{0, 0}, {4, 2}},
        {{0, 0}, {0, 0}, {4, 2}, {4, 2}},
        {{0, 0}, {1, 0}, {1, 0}, {9, 0.001}, {4, 0}},
        {{1, 1}, {1, 1}, {1, 1}},
        wave,
    };
    for (std::vector<Point> run : cases) {
        for (Point& point : run)
            point.sizeOffsets = {{}, point * 0.5};
        const auto start = std::make_shared<OrvelPoint>(gradedPoint(run.front()));
        const auto end = std::make_shared<OrvelPoint>(gradedPoint(run.back()));
        const CurveChain chain = createBezierCurve(start, end, runOf(run), 2);

        // Follows the curves from joint to joint by pointer. An empty chain fails too, even where
        // all points coincide, because start and end are separate objects.
        ContourPoint reached = start;
        for (const auto& curve : chain.curves) {
            ASSERT_EQ(curve->p1(), reached);
            ASSERT_TRUE(curve->control()->position().isFinite() && curve->control()->offsets.at(1).isFinite());
            reached = curve->p2();
        }
        EXPECT_EQ(reached, end);
        EXPECT_EQ(chain.points.size() + 1, chain.curves.size());
    }
}

TEST(BezierFitting, ListsJointsAndControlPointsForEveryTenPoints)
{
    std::vector<Point> points;
    for (int i = 0; i < 11; ++i)
        points.emplace_back(i, 0);
    // The points 0 to 9 give the joints 0 and 9 with a control point halfway, at 4.5; the eleventh
    // point ends the list.
    EXPECT_THAT(places(mapTomap({{4, runOf(points)}}).at(4)), areNear({{0, 0}, {4.5, 0}, {9, 0}, {10, 0}}));
}

} // namespace
} // namespace OrvelSystem::DXF
