/*
 * Checks the tools that turn, mirror, orient and align pieces, by dialog, by clicks and by
 * dragging. A test performs a gesture, compares the piece with its original state under an
 * expected transform or point by point, and often proves that undo brings the document back. That
 * undo check leaves the edit applied, so later gestures build on it unless the test undoes it.
 * Expected transforms are therefore totals since the start, not the last step.
 */
#include "EditingTest.h"

#include "mainstay/OrvelCursor.h"

#include <QRadioButton>

namespace OrvelSystem::Testing {
namespace {

using testing::Contains;
using Rotate = EditingTest;
using Symmetry = EditingTest;
using Orient = EditingTest;
using Align = EditingTest;

// An Alt click opens the dialog. Without a pivot the piece turns about the click; once one is set,
// the place of the Alt click no longer matters.
TEST_F(Rotate, ByDialogAboutTheClickOrAboutAPivotAlreadySet)
{
    const Subject front = selectedSubject(gradedBodice());
    use("rotate").cancel().click({30, 0}, Qt::Key_Alt);
    expectNoChange();

    user().answer({{"editAngle", "90"}}).click({30, 0}, Qt::Key_Alt);
    expectTransformed(front, Transform2D::rotation(90, {30, 0}));
    expectUndoRestoresDocument();

    use("rotate").click({30, 0}).answer({{"editAngle", "-45"}}).click({80, 80}, Qt::Key_Alt);
    // The first turn is still in place, so 90 - 45 leaves 45 in all. The pivot is {30, 0} and not
    // the click at {80, 80}.
    expectTransformed(front, Transform2D::rotation(45, {30, 0}));
}

TEST_F(Rotate, ByDragEndsWhereTheReadOutSaysAlsoAfterCrossingThePivot)
{
    const Subject square = selectedSubject(gradedRectangle(10, 10));
    for (const auto& [end, degrees] : {std::pair(Point2D(0, 20), 90.0), {{0, -20}, 270.0}}) {
        // The drag passes over the pivot, where the pointer has no direction. That must not
        // disturb the angle read afterwards.
        use("rotate").click({0, 0}).move({20, 0}).press({20, 0}).move({15, 15}).move({0, 0}).move(end);
        EXPECT_NEAR(readOut(InfoField::Rotation), degrees, 1e-9);
        // The opening is the chord at the base point, 20 from the pivot. It is 20 times the root
        // of 2 for 90 degrees and for 270 alike.
        EXPECT_NEAR(readOut(InfoField::Opening), 20 * std::sqrt(2.0), 1e-9);
        user().release(end);
        expectTransformed(square, Transform2D::rotation(degrees));
        expectUndoRestoresDocument();
        undoStack().undo();
    }
}

TEST_F(Rotate, ShiftRoundsTheAngleAndTheGridTheOpening)
{
    // The pointer at {15, 13} stands at about 40.9 degrees, which Shift rounds to 45.
    const Subject square = selectedSubject(gradedRectangle(10, 10));
    use("rotate")
        .click({0, 0})
        .press({20, 0})
        .hold(Qt::Key_Shift)
        .move({15, 13})
        .release({15, 13})
        .letGo(Qt::Key_Shift);
    expectTransformed(square, Transform2D::rotation(45));
    undoStack().undo();

    DocumentView::settings().snapToGrid = true;
    // The pointer is about 9.1 degrees below the axis, a chord of some 3.17 at radius 20, which
    // the grid rounds to 3.
    use("rotate").click({0, 0}).press({20, 0}).move({25, -4});
    EXPECT_NEAR(readOut(InfoField::Opening), 3, 1e-6);
    user().release({25, -4});
    // The corner is half as far from the pivot as the base point, so its opening is half of 3,
    // negative because the turn is clockwise.
    EXPECT_NEAR(square.now({10, 0}, kBase).opening(), -1.5, 1e-6);
}

TEST_F(Rotate, ChangesNothingWithoutABaseOrWhenAbandoned)
{
    selectedSubject(gradedRectangle(10, 10));
    // The second click falls on the pivot and is refused as base point, but the pivot is kept: the
    // press that follows carries on from it.
    use("rotate").click({0, 0}).click({0, 0});
    EXPECT_THAT(said.help, Contains("The base point cannot be the same as pivot"));
    user().press({20, 0}).move({15, 15}).move({0, 0}).release({0, 0});
    EXPECT_THAT(said.help, Contains("Invalid axis, please retry"));
    // Escape in mid-drag drops the turn, so the release that still follows must not apply it.
    user().click({0, 0}).press({20, 0}).move({15, 15}).tap(Qt::Key_Escape).release({15, 15});
    expectNoChange();
}

// Three gestures describe the same line: from {-10, 0} to {-20, -10}, whether dragged or clicked,
// and through {-10, 0} at a typed 45 degrees.
TEST_F(Symmetry, MirrorsAboutAnAxisThatIsDraggedClickedOrTyped)
{
    const Subject front = selectedSubject(gradedBodice());
    const Transform2D aboutDiagonal = Transform2D::reflection({{-10, 0}, {-20, -10}});
    DocumentView::settings().snapToGrid = true;
    const std::function<void(ViewDriver&)> gestures[] = {
        [](ViewDriver& user) {
            user.press({-10, 0}).move({-20, -10}).release({-20, -10});
        },
        [](ViewDriver& user) {
            user.click({-10, 0}).click({-20, -10});
        },
        [](ViewDriver& user) {
            user.answer({{"editAngle", "45"}}).click({-10, 0}, Qt::Key_Alt);
        },
    };
    for (const auto& gesture : gestures) {
        gesture(use("symmetry"));
        expectTransformed(front, aboutDiagonal);
        expectUndoRestoresDocument();
        undoStack().undo();
    }
}

// The drag returns to its start, so the axis has no length and is refused, yet its first point
// stays set.
TEST_F(Symmetry, KeepsTheFirstPointOfAnAxisWithoutLength)
{
    const Subject front = selectedSubject(gradedBodice());
    use("symmetry").press({-10, 0}).move({-15, 0}).move({-10, 0}).release({-10, 0});
    EXPECT_THAT(said.help, Contains("Invalid axis, please retry"));
    EXPECT_EQ(undoStack().count(), 0);

    user().answerWith([](QDialog& dialog) { EXPECT_TRUE(child<QRadioButton>(dialog, "radioHorizontal").isChecked()); });
    user().hold(Qt::Key_Alt).press({70, 70});
    // A horizontal axis through the kept point {-10, 0} is the x axis. Had the press at {70, 70}
    // replaced that point, the mirror line would be y = 70.
    expectTransformed(front, Transform2D::reflection(Line2D::xAxis()));
}

TEST_F(Orient, LaysTheClickedDirectionAlongItsAxis)
{
    const Subject wedge = subject(gradedPolygon({{{0, 0}}, {{3, 4}, {0.3, 0.4}}, {{-4, 3}, {-1, 0}}}));
    use("orientx").click({0, 0}).click({3, 4});
    EXPECT_THAT(said.help, Contains("No piece selected"));
    selectPiece(wedge.piece);
    // A click off the piece and a direction of no length are both passed over, and the tool is
    // then ready for a new pair.
    user().click({20, 20}).click({0, 0}).click({0, 0});
    expectNoChange();

    user().click({0, 0}).click({3, 4});
    EXPECT_THAT(wedge.now({3, 4}, kBase), isAt({5, 0}));
    expectTransformed(wedge, Transform2D::rotation(-Point2D(3, 4).angle()));
    expectUndoRestoresDocument();

    use("orienty").click({0, 0}).click({5, 0});
    // The piece still lies along the x axis, so the second click is at {5, 0}. In the largest size
    // the edge is 5 + 2 * 0.5 = 6 long.
    EXPECT_THAT(wedge.now({3, 4}, SizeNumber(4)), isAt({0, 6}));
}

// The points keep their own x and take the y of the shoulder tip of the same size. Shift keeps the
// first point for another click, which the cursor shows, and each aligned point is an undo step of
// its own.
TEST_F(Align, BringsPointsLevelWithTheFirstInEverySize)
{
    const Subject front = selectedSubject(gradedBodice());
    use("alignx").click(kShoulderTip).hold(Qt::Key_Shift).click({8, 60});
    EXPECT_EQ(user().cursor(), OrvelCursor::crossplus());
    user().letGo(Qt::Key_Shift).click({0, 52});
    EXPECT_EQ(user().cursor(), OrvelCursor::ufo());
    for (const SizeNumber size : sizes()) {
        for (const Point2D point : {Point2D(8, 60), Point2D(0, 52)})
            EXPECT_THAT(front.now(point, size), isAt({front.was(point, size).x, front.was(kShoulderTip, size).y}));
    }
    expectUndoRestoresDocument(2);
}

TEST_F(Align, KeepsAPointsGradingAgainstAnotherPieceAndIgnoresALine)
{
    const Subject front = selectedSubject(gradedBodice());
    add(gradedRectangle(10, 10, {33, -30}));
    // The click at {15, 0} hits a line, not a point. The pair is then clicked afresh.
    use("aligny").click({33, -30}).click({15, 0});
    expectNoChange();
    user().click({33, -30}).click({30, 0});
    for (const SizeNumber size : sizes())
        EXPECT_THAT(front.now({30, 0}, size), isAt(front.was({30, 0}, size).translated(3, 0)));
}

// Neither drag joins two points of the outline, so they change nothing.
TEST_F(Align, StraightensWhatLiesBetweenTwoEnds)
{
    const Subject front = subject(gradedBodice());
    use("align").drag(kUnderarm, {50, 50}).drag({5, 0}, {20, 0});
    expectNoChange();

    // Pressing the first point again neither completes nor drops the pick: the read-out still
    // measures from the underarm.
    user().click(kUnderarm).press(kUnderarm).release(kUnderarm).move(kShoulderTip);
    EXPECT_NEAR(readOut(InfoField::DeltaY), 21, 1e-9);
    user().click(kShoulderTip);
    for (const SizeNumber size : sizes()) {
        const Chain chord{{{front.was(kUnderarm, size), front.was(kShoulderTip, size)}}};
        EXPECT_LT(deviation(front.stretchNow(kUnderarm, kShoulderTip, size), chord), 1e-9);
        // The other way round the outline must be untouched, hence an exact comparison without
        // tolerance.
        EXPECT_EQ(front.stretchNow(kShoulderTip, kUnderarm, size).length(),
                  front.stretchWas(kShoulderTip, kUnderarm, size).length());
    }
    expectUndoRestoresDocument();
}

} // namespace
} // namespace OrvelSystem::Testing
