/*
 * Checks the way from typed vertices to contours, curves and laid-out pieces. The contour tests
 * replace the fitter by oneCurve and compare short texts made by written(), so a failure shows
 * which vertices and curves the walk chose. The inflexion test runs the real fitters and measures
 * the finished chain, and the last two tests check the control point of a single curve and the
 * places of pieces.
 */
#include "Building/ContourBuilder.h"
#include "Building/CurvePoints.h"
#include "Building/PieceLayout.h"
#include "Building/QuadraticFit.h"
#include "garmentry/model/Document.h"
#include "garmentry/model/PieceEditor.h"
#include "support/TypedLines.h"

#include <sstream>

namespace OrvelSystem::Building {
namespace {

using namespace Testing;

/// Makes one curve of every run, which leaves only the walk to look at.
CurveChain oneCurve(const ContourPoint& start, const ContourPoint& end, PointRun run, std::size_t,
                    const RunSurroundings&)
{
    // The run becomes one curve from start to end whatever its shape, so the curves in the
    // expected texts show where the builder cut its runs.
    CurveChain chain;
    chain.addCurve(start, end, geoQuadricBezierFitting(run), {});
    return chain;
}

/// A line along x whose vertices have these kinds: K key point, c curve point, N notch, H punch hole. One marked 0 is a
/// key point at the start again.
std::vector<Point> kinds(std::string_view letters)
{
    std::vector<Point> vertices;
    for (const char letter : letters) {
        const PointType type = letter == 'c'   ? PointType::Curve
                               : letter == 'N' ? PointType::Notch
                               : letter == 'H' ? PointType::PunchHole
                                               : PointType::Turn;
        // x is the index of the letter, so an expected text can be read against its string:
        // Kcccc0K stands at 0 1 2 3 4 0 6.
        vertices.emplace_back(letter == '0' ? 0.0 : static_cast<double>(vertices.size()), 0.0, type);
    }
    return vertices;
}

/// The x of each point, with ' for a point on a curve and n for a notch, and then the curves.
std::string written(const OrvelContour& contour)
{
    std::ostringstream text;
    for (const ContourPoint& point : contour.points())
        text << point->x << (point->category == OrvelPoint::Category::OnCurve ? "'" : "")
             << (point->notch ? "n " : " ");
    text << '|';
    // A curve is written by the x of its two ends, so 0-0 is a curve that returns to its start.
    for (const auto& curve : contour.curves())
        text << ' ' << curve->p1()->x << '-' << curve->p2()->x;
    return text.str();
}

std::shared_ptr<Piece> pieceOf(const Document& document, const std::shared_ptr<OrvelContour>& outline)
{
    // The piece is created but not added here; the layout test calls addPiece itself where it
    // wants one in the document.
    const auto piece = document.createPiece({});
    Piece::startEdition(piece)->addContour(outline);
    return piece;
}

TEST(ContourBuilder, WalksOutlinesSewLinesAndInternalLinesEachInTheirWay)
{
    const ContourBuilder builder({.fitRun = oneCurve, .splitOutlineLoops = true});
    // One string is walked in three ways. In KKcc the curve points 2 and 3 end the line: the
    // outline runs its curve back to the first point, 1-0, the sewing line does the same but
    // writes that point again, and the internal line stops at its own last vertex, 1-3.
    const struct {
        const char* kinds;
        const char* outline;
        const char* sewLine;
        const char* internalLine;
    } cases[] = {
        {"KcHcNK", "0 4n 5 | 0-4", "0 4n 5 | 0-4", "0 4n 5 | 0-4"},
        {"ccKK", "0' 2 3 | 0-2", "3 2 3 | 3-2", "0' 2 3 | 0-2"},
        {"KKcc", "0 1 | 1-0", "0 1 0 | 1-0", "0 1 3 | 1-3"},
        {"Kcc", "0 | 0-0", "0 2' | 0-2", "0 2 | 0-2"},
        {"ccc", "0' 2' | 0-2", "2' 1' | 2-1", "0' 2 | 0-2"},
        {"HcH", "1' |", "1' |", "1' |"},
        {"Kcccc0K", "0 3' 0 6 | 0-3 3-0", "0 3' 0 6 | 0-3 3-0", "0 3' 0 6 | 0-3 3-0"},
        {"Kcc0K", "0 1 2 0 4 |", "0 1 2 0 4 |", "0 1 2 0 4 |"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.kinds);
        const PolylineMap map = lines({kinds(each.kinds)});
        EXPECT_EQ(written(*builder.convertToContour(map)), each.outline);
        EXPECT_EQ(written(*builder.convertToContourList({}, map, LineKind::Sewing).front()), each.sewLine);
        EXPECT_EQ(written(*builder.convertToContourList({}, map, LineKind::Internal).front()), each.internalLine);
    }

    // Without splitOutlineLoops the loop from 0 back to 0 stays one curve, where the table above
    // has 0-3 and 3-0. The apostrophes come from outlineCorner, which puts the corners on the
    // curve.
    const ContourBuilder whole({.fitRun = oneCurve, .outlineCorner = OrvelPoint::Category::OnCurve});
    EXPECT_EQ(written(*whole.convertToContour(lines({kinds("Kcccc0K")}))), "0' 0' 6' | 0-0");
}

TEST(ContourBuilder, EndsCurvesWhereTwoLinesShareAVertex)
{
    // The lines meet at (2,0), so the curve of the first is cut there into 0-2 and 2-4. The second
    // runs along x = 2, which is why its three different points are all written as 2.
    const PolylineMap crossing = lines({kinds("KcccK"), {{2, -1}, curvePoint(2, 0), {2, 1}}});
    const ContourList contours =
        ContourBuilder({.fitRun = oneCurve}).convertToContourList({}, crossing, LineKind::Internal);
    EXPECT_EQ(written(*contours.front()), "0 2 4 | 0-2 2-4");
    EXPECT_EQ(written(*contours.back()), "2 2 2 |");
}

TEST(ContourBuilder, HandsOnNotchesAndTheOffsetsOfTwoSizesOrMore)
{
    Point wedge = notch(2, 0, 30);
    wedge.notchFlag = true;
    const auto contour = ContourBuilder({.fitRun = oneCurve})
                             .convertToContour(lines(
                                 {{graded(curvePoint(0, 0), {{1, 1}, {2, 2}}), graded(notch(1, 0), {{1, 1}}), wedge}}));
    EXPECT_THAT(contour->points()[0]->offsets, areNear({{1, 1}, {2, 2}}));
    // This point was given one offset, which is not handed on: the list must come out empty.
    EXPECT_THAT(contour->points()[1]->offsets, areNear({}));
    EXPECT_EQ(contour->points()[1]->notch, (Notch{kAngleNotGiven, Notch::Slit}));
    EXPECT_EQ(contour->points()[2]->notch, (Notch{30, Notch::Wedge}));
}

TEST(CurvesThroughInflexions, LoseNoStretchOfARunThatEndsWhereItStartsOrPassesAPlaceTwice)
{
    // The second is a figure of eight, which crosses itself at a vertex.
    std::vector<Point> eight;
    for (int i = 0; i <= 80; ++i) {
        // The remainder makes the last point, i = 80, repeat the first exactly. At i = 20 and 60
        // the cosine would round to a tiny value instead of 0, so the origin is written out and
        // both passes share one place.
        const double turn = toRadians(4.5 * (i % 80));
        eight.push_back(i % 40 == 20 ? Point(0, 0) : Point(20 * std::cos(turn), 8 * std::sin(2 * turn)));
    }
    const RunFitter fitters[] = {fitThroughInflexions<Geometry::kDxfFitting>,
                                 fitThroughInflexions<Geometry::kPlotFitting>,
                                 fitThroughInflexions<Geometry::kConverterFitting>};
    for (const RunFitter fitter : fitters) {
        for (const std::vector<Point>& drawn : {closedCircle(10, 72), eight}) {
            PolylineMap outline = lines({drawn});
            changePointType(outline, 10.0);
            // The temporary document lasts until the end of this statement, so the chain is kept
            // in an object of its own.
            const Chain built = pieceOf(Document(), ContourBuilder({.fitRun = fitter}).convertToContour(outline))
                                    ->base()
                                    .outline()
                                    ->chain();
            EXPECT_GT(curveCount(built), 3);
            // The length shows a stretch that was lost or drawn twice; the distances below show a
            // path of the right length that runs elsewhere.
            EXPECT_NEAR(built.length(), Chain::through(places(drawn)).length(), 0.3);
            for (const Point& vertex : drawn)
                EXPECT_LT(built.distanceFrom(vertex), 0.1);
        }
    }
}

TEST(QuadraticFit, FindsTheControlPointByChordLengths)
{
    // For the third case the middle point has parameter 0.5, so the control point is ((1,1) - 0.25
    // * (0,0) - 0.25 * (2,0)) / 0.5 = (1,2). The repeated point of the fourth adds no chord length
    // and must change nothing.
    const std::pair<std::vector<Point>, Point2D> cases[] = {
        {{{3, 4}}, {3, 4}},
        {{{0, 0}, {4, 2}}, {2, 1}},
        {{{0, 0}, {1, 1}, {2, 0}}, {1, 2}},
        {{{0, 0}, {1, 1}, {1, 1}, {2, 0}}, {1, 2}},
    };
    // The binding is a copy because the cases are const and fitting writes the parameter t into
    // the points.
    for (auto [points, control] : cases)
        EXPECT_THAT(Places{geoQuadricBezierFitting(runOf(points))}, areNear({control}));
}

TEST(PieceLayout, FillsRowsFromTheLowestPieceOnRightOfTheDocument)
{
    Document document;
    const auto rectangle = [&](double width, double height) {
        return pieceOf(document, ContourBuilder({}).convertToContour(lines({closedRectangle(width, height)})));
    };
    document.addPiece(rectangle(5, 5));
    // Read before the layout widens the document. The shift by 100 - right then makes 100 stand
    // for this edge.
    const double right = document.getRightLength();

    layoutPieces(document, {rectangle(10, 30), rectangle(10, 10), rectangle(10, 40), rectangle(10, 20)});

    Places corners;
    for (const auto& piece : document.pieces().mid(1))
        corners.push_back(piece->boundingRect().leftTop() + Point2D(100 - right, 0));
    // The tops fit two rows, 20 and 40 high, with a gap of 0.5: 40 + 0.5 + 20 = 60.5. Across, a
    // width of 10 and the same gap lead from 100 to 110.5.
    EXPECT_THAT(corners, areNear({{100, 60.5}, {110.5, 60.5}, {100, 40}, {110.5, 40}}));
}

} // namespace
} // namespace OrvelSystem::Building
