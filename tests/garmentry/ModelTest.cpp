/*
 * Checks that edits keep a graded piece consistent in every size, and that a document can take
 * them back. Pieces are built from points with one offset per size, edited through a piece editor,
 * a shape or a copy of the contents, and compared with the expected places or with the untouched
 * piece. The document tests collect changes in an edit, which is previewed and dropped, or
 * finished into a command for the undo stack.
 */
#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/model/Grading.h"
#include "garmentry/model/PieceEditor.h"
#include "support/Patterns.h"

#include <QUndoStack>

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;

namespace {

// Makes a point for five sizes that grows evenly: the middle size has no offset, and its
// neighbours lie one and two steps to either side. With a step of (1, 0), x = 40 becomes 38, 39,
// 40, 41 and 42.
std::shared_ptr<OrvelPoint> point(double x, double y, Point2D step = {})
{
    auto made = std::make_shared<OrvelPoint>(x, y);
    made->offsets = {step * -2, -step, {}, step, step * 2};
    return made;
}

// The run starts at (30, 35) and leads to (24, 56) over two edges, of which `via` names the first.
OrvelSystem::Run armholeOf(const Piece& bodice)
{
    return bodice.base().outline()->runAround(2);
}

} // namespace

TEST(PieceEditor, TurnsFlipsAndMovesEverySizeWithItsMarks)
{
    const Document document;
    const auto piece = document.createPiece("BACK");
    const auto editor = Piece::startEdition(piece);
    const auto contour = std::make_shared<OrvelContour>();
    const std::vector corners{point(0, 0), point(40, 0, {1, 0}), point(0, 60, {0, 2}), point(0, 0)};
    // The last corner repeats the first to close the contour. The two become one vertex, so this
    // notch is expected on vertex 0 below.
    corners.back()->setNotch(30, Notch::Slit);
    for (const auto& corner : corners)
        contour->addPoint(corner);
    const auto curve = std::make_shared<OrvelCurve>(corners[1], corners[2]);
    *curve->control() = *point(40, 60, {1, 2});
    contour->addCurve(curve);
    editor->addContour(contour);
    editor->addPunchHole(*point(10, 20, {0.5, 0}));
    editor->addPieceText({OrvelText(5, 5, 1, 10, "Cut 2", {})});

    editor->rotationGroupe(std::numbers::pi / 2);
    editor->addSymmetry(PieceEditor::AboutXAxis);
    editor->layoutPiece({100, 0});

    // Together these swap x and y, and add 100 to x.
    for (const SizeNumber size : document.gradingNest().sizeNumberList()) {
        const double n = stepOf(size);
        const Shape shape = piece->shape(size);
        EXPECT_THAT(outlinePoints(piece, size),
                    testing::ElementsAre(isAt({100, 0}), isAt({100, 40 + n}), isAt({160 + 2 * n, 0})));
        EXPECT_THAT(*shape.outline()->vertices[1].control, isAt({160 + 2 * n, 40 + n}));
        // Swapping x and y turns an angle a into 90 - a: the notch goes from 30 to 60, and the
        // text from 10 to 80.
        EXPECT_NEAR(shape.outline()->vertices[0].notch.value().angle, 60, 1e-9);
        EXPECT_THAT(shape.marks.at(0).position, isAt({120, 10 + 0.5 * n}));
        EXPECT_THAT(shape.texts.at(0).position, isAt({105, 5}));
        EXPECT_NEAR(shape.texts.at(0).angle, 80, 1e-9);
    }
    // The rectangle spans all sizes, and the largest reaches 160 + 2 * 2.
    EXPECT_NEAR(piece->boundingRect().xMax, 164, 1e-9);
    EXPECT_EQ(piece->shape(SizeNumber(38)), piece->base());
}

TEST(PieceEditor, TakesEmptyAndOnePointContoursAndAnEmptyNest)
{
    const auto piece = Piece::create(Document(), {}, true);
    const auto lone = std::make_shared<OrvelContour>();
    lone->addPoint(point(3, 4));
    Piece::startEdition(piece)->addContour(std::make_shared<OrvelContour>());
    Piece::startEdition(piece)->addInternalSegment(lone, false);
    Piece::startEdition(piece)->changePointType();
    // One size remains although the lone point carries five offsets, and its bounds have neither
    // width nor height.
    EXPECT_EQ(piece->contents().sizeCount(), 1U);
    EXPECT_EQ(piece->boundingRect(), Rectangle(3, 3, 4, 4));
}

TEST(PieceEditor, EndsASegmentAtANotchOnASmoothLine)
{
    const auto line = std::make_shared<OrvelContour>();
    for (const double x : {0, 10, 20})
        line->addPoint(std::make_shared<OrvelPoint>(x, 0, OrvelPoint::Category::OnCurve));
    line->points()[1]->setNotch(kAngleNotGiven, Notch::Slit);
    const auto piece = std::make_shared<Piece>(PieceContents());
    Piece::startEdition(piece)->addInternalSegment(line, false);
    // The run from edge 0 stops at the notch at x = 10. The points are smooth, so no corner would
    // end it before x = 20.
    EXPECT_EQ(piece->base().chain(piece->base().paths[0].runAround(0)).length(), 10);
}

TEST(PathRun, SurvivesSplittingAndReversing)
{
    const auto bodice = gradedBodice();
    const OrvelSystem::Run armhole = armholeOf(*bodice);
    Shape shape = bodice->base();
    // The cuts are given out of order, and each is a parameter of the uncut edge, not of what an
    // earlier cut left.
    shape.verticesAt({{armhole.via, 0.6}, {armhole.via, 0.2}, {armhole.via, 0.8}});
    shape.outline()->reverse();
    shape.outline()->startAt(4);

    // Three cuts make four edges of the first one, and the armhole's second edge is the fifth. The
    // run still leads from (30, 35) although the outline now goes the other way and starts at
    // another vertex.
    EXPECT_EQ(shape.edgesOf(armhole).size(), 5U);
    EXPECT_THAT(shape.chain(armhole).start(), isAt({30, 35}));
    EXPECT_THAT(shape.chain(armhole).edges[2].end, isAt(bodice->base().edge(armhole.via)->pointAt(0.8)));
    EXPECT_LT(deviation(shape.chain(armhole), bodice->base().chain(armhole)), 1e-9);
}

TEST(Grading, RefusesAnEditThatGivesTheSizesDifferentPoints)
{
    const auto piece = gradedRectangle();
    PieceContents contents = piece->contents();
    // Even sizes get their point on edge 0 and odd ones on edge 1, so the counts agree but the
    // points do not correspond. The refusal must leave no size changed.
    EXPECT_FALSE(editInEverySize(
        contents, [](Shape& shape, std::size_t size) { return shape.outline()->splitEdge(size % 2, 0.5) > 0; }));
    EXPECT_EQ(contents, piece->contents());
}

TEST(Grading, InsertsAPointThatPassesAJointFromSizeToSize)
{
    const auto bodice = gradedBodice();
    const OrvelSystem::Run armhole = armholeOf(*bodice);
    PieceContents contents = bodice->contents();
    // One row for each size, with one distance along the armhole for each point to insert. The one
    // id returned must name the new point in every size, whichever edge it falls on there.
    const std::vector<std::vector<double>> distances{{4}, {8}, {12}, {16}, {20}};
    const std::vector<Id> points = insertPoints(contents, armhole, distances);

    ASSERT_EQ(points.size(), 1U);
    for (std::size_t size = 0; size < distances.size(); ++size) {
        const Shape before = bodice->contents().shape(size);
        EXPECT_THAT(*contents.shape(size).position(points[0]), isAt(before.chain(armhole).pointAt(distances[size][0])));
        EXPECT_LT(deviation(contents.shape(size).outline()->chain(), before.outline()->chain()), 1e-9);
    }
}

TEST(DocumentEdit, UndoBringsBackPiecesInTheirOrderAndADroppedPreviewLeavesNothing)
{
    const auto document = std::make_shared<Document>();
    const std::vector pieces{gradedRectangle(), gradedBodice(), gradedRectangle(), gradedBodice()};
    for (const auto& piece : pieces)
        document->addPiece(piece);
    const DocumentSnapshot before(*document);
    {
        // The edit must go out of scope unfinished: that is what takes the preview back.
        DocumentEdit drag(document);
        drag.contents(pieces[1]).transform(Transform2D::translation({5, 0}));
        drag.preview();
        EXPECT_EQ(pieces[1]->base().bounds().xMin, 5);
    }
    EXPECT_TRUE(DocumentSnapshot(*document) == before);

    DocumentEdit edit(document);
    edit.removePiece(pieces[0]);
    edit.removePiece(pieces[2]);
    edit.contents(pieces[3]).name = "BACK";
    const auto added = edit.addPiece();
    // Pushing a command also carries it out, so the pieces change here.
    document->undoStack()->push(edit.finish("Edit"));
    EXPECT_THAT(document->pieces(), testing::ElementsAre(pieces[1], pieces[3], added));
    // The removed pieces were first and third, so putting them back at the end would give a
    // different order.
    document->undoStack()->undo();
    EXPECT_TRUE(DocumentSnapshot(*document) == before);
}

TEST(DocumentEdit, DeclinesWhatIsUnchangedNotFiniteOrGone)
{
    const auto document = std::make_shared<Document>();
    const auto piece = gradedRectangle();
    document->addPiece(piece);
    DocumentEdit edit(document);

    // Asking for the contents without changing them must not make a command.
    edit.contents(piece);
    EXPECT_EQ(edit.finish("Nothing"), nullptr);
    // NaN differs even from itself, so comparing with the old contents would take this for a real
    // change.
    edit.contents(piece).transform(Transform2D::translation({NAN, 0}));
    EXPECT_EQ(edit.finish("Not a number"), nullptr);
    edit.contents(piece).name = "GONE";
    document->removePiece(piece);
    EXPECT_EQ(edit.finish("Gone"), nullptr);
}
