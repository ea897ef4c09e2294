/*
 * Drives the point grading tools through simulated mouse, keyboard and dialog input and checks the
 * outcome on graded pieces. A test picks a tool with use(), chains its gestures, then compares the
 * step per size at the touched points. Undo checks leave the change in place, so a loop undoes it
 * itself before its next case.
 */
#include "GradingTest.h"

#include "garmentry/scene/PatternScene.h"
#include "mainstay/OrvelCursor.h"

#include <QTest>

namespace OrvelSystem::Testing {
namespace {

using namespace testing;

// The corners' steps are (0, 0), (1, 0), (1, 2) and (0, 2).
class PointGrading : public GradingTest
{
protected:
    const std::shared_ptr<Piece> piece = add(gradedRectangle(40, 60));
};

TEST_F(PointGrading, ShiftPastesOntoSeveralPointsOneStepEach)
{
    use("grcopy").hold(Qt::Key_Shift).answer().click({40, 0}).click({20, 30}).click({40, 60});
    user().letGo(Qt::Key_Shift).click({0, 60});
    expectStep(piece, {40, 60}, {1, 0});
    expectStep(piece, {0, 60}, {1, 0});
    EXPECT_EQ(user().cursor(), OrvelCursor::ufo());
    expectUndoRestoresDocument(2);
}

TEST_F(PointGrading, PastesAsTheDialogAsks)
{
    // The source step is (1, 2), the target's own (0, 2). Adding gives (1, 4); with only X or Y
    // checked, the other coordinate stays the target's. SymX flips y, SymY flips x, and mirroring
    // precedes rotation: (1, 2) becomes (-1, 2), then (-2, -1).
    const std::pair<Fields, Point2D> cases[] = {
        {{{"checkAdd", true}}, {1, 4}},
        {{{"checkX", true}, {"checkSymX", true}}, {1, 2}},
        {{{"checkY", true}, {"checkSymX", true}}, {0, -2}},
        {{{"checkSymY", true}, {"editRotation", "90"}}, {-2, -1}},
        {{{"checkPerpendicular", true}}, {-2, 1}},
    };
    for (const auto& [fields, step] : cases) {
        use("grcopy").answer(fields).click({40, 60}).click({0, 60});
        expectStep(piece, {0, 60}, step);
        expectUndoRestoresDocument();
        undoStack().undo();
    }
}

TEST_F(PointGrading, PastesBetweenNestsBySizeNumber)
{
    PieceContents contents = gradedPolygon({{{50, 0}}, {{60, 0}}, {{60, 10}}})->contents();
    contents.nest = GradingNest();
    for (const int number : {1, 3, 4, 9})
        contents.nest.insertSize({SizeNumber(number), number == 3 ? SizeBreak::medium : SizeBreak::large});
    const auto other = add(std::make_shared<Piece>(contents));

    // Size 3 is the base, so a step of (1, 0) puts size 1 at (-2, 0) and size 4 at (1, 0). Size 9
    // gets no offset rather than six steps.
    use("grcopy").answer().click({40, 0}).click({60, 10});
    EXPECT_THAT(other->contents().offsetsOf(pointAt(other, {60, 10})),
                ElementsAre(isAt({-2, 0}), isAt({0, 0}), isAt({1, 0}), isAt({0, 0})));
}

TEST_F(PointGrading, ASourceAtTheViewsCornerCounts)
{
    // Pixel (0, 0) equals a default QPoint, so a tool that read this value as "no source yet"
    // would fail here.
    const Point2D corner = view().scenePoint({0, 0});
    add(gradedPolygon({{corner, {3, 1}}, {corner.translated(0, -9)}, {corner.translated(9, 0)}}));
    use("grcopy").answer().click(corner).click({0, 60});
    expectStep(piece, {0, 60}, {3, 1});
}

TEST_F(PointGrading, ACurveFollowsItsRegradedEndWithoutAKink)
{
    const auto bodice = add(gradedBodice({100, 0}));
    use("grcopy").answer({{"checkAdd", true}}).click({40, 60}).click({124, 56});
    expectStep(bodice, {124, 56}, {1.5, 3});
    for (const SizeNumber size : sizes())
        EXPECT_NEAR(bodice->shape(size).outline()->turnAt(3), 0, 1e-9);
}

TEST_F(PointGrading, RotatesByDialog)
{
    const std::pair<Fields, Point2D> cases[] = {
        {{}, Point2D(1, 1).normalized()}, {{{"check90", true}}, {0, 1}}, {{{"editAngle", "180"}}, {-1, 0}}};
    for (const auto& [fields, step] : cases) {
        use("grrotate").answer(fields).click({40, 0}, Qt::Key_Alt);
        expectStep(piece, {40, 0}, step);
        expectStep(piece, {40, 60}, {1, 2});
        expectUndoRestoresDocument();
        undoStack().undo();
    }
}

TEST_F(PointGrading, RotatesAWholeSegmentByDraggingButOnlyAtTheRelease)
{
    use("grrotate").click({40, 10}).click({40, 10});
    EXPECT_THAT(said.help, Contains("The base point cannot be the same as pivot"));
    // From the pivot (40, 10) the drag ends in direction (1, -8), about 277 degrees; Shift brings
    // it to 270. That turns (1, 0) into (0, -1) and (1, 2) into (2, -1).
    user().move({50, 10}).press({50, 10}).hold(Qt::Key_Shift).move({41, 2}).picture("grrotate");
    EXPECT_NEAR(readOut(InfoField::Rotation), 270, 1e-9);
    expectNoChange();

    user().release({41, 2}).letGo(Qt::Key_Shift);
    expectStep(piece, {40, 0}, {0, -1});
    expectStep(piece, {40, 60}, {2, -1});
    expectUndoRestoresDocument();
}

TEST_F(PointGrading, MirrorsAboutADrawnOrTypedDirection)
{
    // The diagonal axis swaps the coordinates, (1, 2) to (2, 1); the vertical one then negates x,
    // and the dialog left as it is negates y.
    use("grsymmetry").drag({40, 60}, {50, 70});
    expectStep(piece, {40, 60}, {2, 1});
    user().answer({{"radioVertical", true}}).click({40, 60}, Qt::Key_Alt);
    expectStep(piece, {40, 60}, {-2, 1});
    user().click({40, 60}).answer().hold(Qt::Key_Alt).press({40, 60}).letGo(Qt::Key_Alt);
    expectStep(piece, {40, 60}, {-2, -1});
    expectUndoRestoresDocument(3);
}

TEST_F(PointGrading, AlignsOnADirectionAndKeepsItsSubjectAfterAnInvalidOne)
{
    use("gralign").click({40, 60}).click({40, 60});
    EXPECT_THAT(said.help, Contains("Invalid axis, please retry"));
    // Shift rounds the direction (10, 10.5) to 45 degrees, and projecting (1, 2) onto that gives
    // (1.5, 1.5).
    user().click({50, 70.5}, Qt::Key_Shift);
    expectStep(piece, {40, 60}, {1.5, 1.5});
    expectUndoRestoresDocument();
}

TEST_F(PointGrading, DraggingOneSizeMovesTheOthersInProportion)
{
    DocumentView::settings().snapToGrid = true;
    // Two sizes up, the corner lies at (40 + 2, 60 + 4). The movement (2.2, -1.1) snaps to (2,
    // -1), and the new offset (4, 3) is halved to the step (2, 1.5).
    use("grmanip").click({40, 60}).picture("grmanip").drag({42, 64}, {44.2, 62.9});
    expectStep(piece, {40, 60}, {2, 1.5});
    user().drag({38, 58.5}, {38, 59.5});
    expectStep(piece, {40, 60}, {2, 0.5});
    expectUndoRestoresDocument(2);

    // The base size has no offset to scale, so dragging it changes nothing. The step is still (2,
    // 0.5), which puts one size up at (42, 60.5).
    use("grmanip").click({40, 60}).drag({40, 60}, {30, 70}).press({42, 60.5}).move({50, 70}).tap(Qt::Key_Escape);
    expectNoChange();
}

TEST_F(PointGrading, AQuickClickLetsGoButAHeldPressDragsOn)
{
    use("grmanip").click({40, 30}).click({41, 31});
    EXPECT_EQ(user().cursor(), OrvelCursor::ufo());

    user().click({40, 30}).press({41, 31});
    // The pause makes this a held press, so the release in place keeps the drag going until the
    // click at (44, 31). That is 3 further on, and (1, 0) becomes (4, 0).
    QTest::qSleep(550);
    user().release({41, 31}).click({44, 31});
    expectStep(piece, {40, 0}, {4, 0});
    expectStep(piece, {40, 60}, {4, 2});
    expectUndoRestoresDocument();
}

TEST_F(PointGrading, ClicksThatMakeNoSenseChangeNothing)
{
    for (const char* id : {"grcopy", "grcopypath", "grdistribute", "grrotate", "grsymmetry", "gralign", "grmanip",
                           "grparallel", "grsmooth"}) {
        SCOPED_TRACE(id);
        use(id).click({-9, -9}).drag({20, 30}, {25, 35}).click({20, 30}, Qt::Key_Alt).click({40, 10}, Qt::RightButton);
        EXPECT_EQ(user().cursor(), OrvelCursor::ufo());
        expectNoChange();
    }
    use("grcopy").cancel().click({40, 0}).cancel().click({0, 60});
    expectNoChange();
    use("grrotate").click({0, 0}, Qt::Key_Alt).cancel().click({40, 0}, Qt::Key_Alt);
    expectNoChange();
}

TEST_F(PointGrading, ACopyStoppedWhileItsDialogIsOpenTakesNoSource)
{
    use("grcopy").answerWith([this](QDialog&) { view().tools().stop(); }).click({40, 60});
    EXPECT_EQ(user().cursor(), OrvelCursor::ufo());
    user().cancel().click({0, 60});
    expectNoChange();
}

TEST_F(PointGrading, APressInAnotherDocumentStartsAfresh)
{
    for (const char* id : {"grdistribute", "grrotate", "grsymmetry", "gralign", "grmanip"}) {
        SCOPED_TRACE(id);
        use(id).click({40, 0});
        ViewDriver elsewhere(std::make_shared<PatternScene>());
        // The second view borrows the same tool, hence the deleter that does nothing. The pick at
        // (40, 0) must not carry over into its empty scene.
        elsewhere.choose({&user().tool(), [](AbstractTool*) {}}).click({41, 0}, Qt::Key_Alt);
        EXPECT_EQ(elsewhere.cursor(), OrvelCursor::ufo());
        expectNoChange();
    }
}

} // namespace
} // namespace OrvelSystem::Testing
