/*
 * Walks one piece's seam along another's and checks the lengths set in the dialog at the end. Two
 * clicks choose the seams and start the walk, and Space brings up the dialog, whose reply must be
 * queued beforehand. While the walk runs only the scene item of the second piece moves; the
 * document changes when the dialog is accepted. The shared checks make sure that scene and tool
 * are back as they were however the walk ended.
 */
#include "EditingTest.h"

#include <QGraphicsItem>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

namespace OrvelSystem::Testing {
namespace {

/// Piece A has a seam of 30 up its right side; piece B lies apart, with a seam of 29 along its bottom.
struct Walking : EditingTest {
    // Heights grade by 2 per size and widths by 1, so this seam runs from 26 to 34 and that of b
    // from 27 to 31.
    const Subject a = subject(gradedRectangle(20, 30));
    const Subject b = subject(gradedRectangle(29, 15, {60, 0}));
    // Has to be declared after the two pieces, since members are initialised in order and the
    // count must include the items of both.
    const qsizetype itemsAtRest = scene().items().size();

    // The clicks are near {20, 0} and {89, 0}, so the walk starts with these two ends together.
    ViewDriver& setOff() { return use("pwalking").click({20, 2}).click({87, 0}); }
    double lengthA(SizeNumber size) const { return a.stretchNow({20, 0}, {20, 30}, size).length(); }
    double lengthB(SizeNumber size) const { return b.stretchNow({60, 0}, {89, 0}, size).length(); }

    void expectAtRest()
    {
        EXPECT_FALSE(user().tool().running());
        // The item is moved only for show, so once the walk is over it must carry no transform of
        // its own.
        EXPECT_TRUE(scene().itemOf(b.piece)->sceneTransform().isIdentity());
        EXPECT_EQ(scene().items().size(), itemsAtRest);
        EXPECT_TRUE(view().decorationEnabled());
    }
};

TEST_F(Walking, ShowsBothLengthsAndCancelChangesNothing)
{
    // Further clicks during a walk are ignored and do not stop it.
    setOff().click({5, 0}).click({62, 0});
    EXPECT_TRUE(user().tool().running());
    EXPECT_FALSE(view().decorationEnabled());

    user()
        .cancel([&](QDialog& dialog) {
            user().picture("walked");
            // The whole seam of 29 has been walked, so its far end lies 29 up the side of A.
            EXPECT_THAT(Point2D(scene().itemOf(b.piece)->mapToScene(60, 0)), isAt({20, 29}, 1e-6));
            // Both entries are turned down: a length of 0, and a difference of 30, which would
            // leave B with 30 - 30 = 0. The old values come back.
            fill(dialog, {{"tableLength[0,3]", "0"}, {"tableLength[0,5]", "30"}});
            EXPECT_EQ(shownText(dialog, "tableLength[0,3]"), "30");
            EXPECT_EQ(shownText(dialog, "tableLength[0,4]"), "29");
            EXPECT_EQ(shownText(dialog, "tableLength[0,5]"), "1");
            fill(dialog, {{"checkSpecial", true}});
        })
        .tap(Qt::Key_Space);
    expectNoChange();
    expectAtRest();

    setOff()
        .answerWith([](QDialog& dialog) {
            const auto* table = dialog.findChild<QTableWidget*>("tableLength");
            EXPECT_TRUE(table->isColumnHidden(1) && !table->isColumnHidden(2)) << "Show Special outlives a Cancel";
        })
        .tap(Qt::Key_Space);
    expectNoChange();
}

// The difference is A less B, so 0 makes B 31 as well. In the base A gains 1 and B gains 2, and
// the other sizes gain the same. B's end at {89, 0}, where the walk began, stays.
TEST_F(Walking, SettingBothLengthsIsOneUndoStep)
{
    setOff()
        .answer({{"tableLength[0,3]", "31"}, {"tableLength[0,5]", "0"}, {"checkEndPointOnly", true}})
        .tap(Qt::Key_Space);
    for (const SizeNumber size : sizes()) {
        EXPECT_NEAR(lengthA(size), 31 + 2 * stepOf(size), 1e-9);
        EXPECT_NEAR(lengthB(size), 31 + stepOf(size), 1e-9);
        EXPECT_THAT(b.now({89, 0}, size), isAt(b.was({89, 0}, size)));
    }
    expectUndoRestoresDocument();
    expectAtRest();
}

TEST_F(Walking, CanLeaveThePieceWhereTheWalkEnded)
{
    setOff().answer({{"checkKeepOriginal", false}}).tap(Qt::Key_Space);
    // A quarter turn stands B's seam upright, and the shift of 20 - 89 brings the starting ends
    // together.
    expectTransformed(b, Transform2D::rotation(-90, {89, 0}).then(Transform2D::translation({20 - 89, 0})));
    expectUndoRestoresDocument();
    expectAtRest();
}

// Only the rows filled in change. Raising the base here does not carry the others along, so the
// largest size stays at 31.
TEST_F(Walking, WithAltSetsEachSizeExactly)
{
    use("pwalking").click({20, 2}).click({87, 0}, Qt::Key_Alt);
    user()
        .answer({{"tableLength[1,4]", "28.5"}, {"tableLength[2,4]", "30"}, {"tableLength[3,4]", "31.5"}})
        .tap(Qt::Key_Space);
    const double expected[] = {27, 28.5, 30, 31.5, 31};
    for (const SizeNumber size : sizes())
        EXPECT_NEAR(lengthB(size), expected[size.value], 1e-9);
    expectTransformed(a, {});
    expectUndoRestoresDocument();
}

// The base gains 1, from 29 to 30, and the smaller size only 0.5, from 28 to 28.5. Both bow out,
// since their ends are fixed.
TEST_F(Walking, BetweenFixedEndsASmallerSizeMayGainLessThanTheBase)
{
    use("pwalking").click({20, 2}).click({87, 0}, Qt::Key_Alt);
    user()
        .answer({{"checkNoMoveExtreme", true}, {"tableLength[1,4]", "28.5"}, {"tableLength[2,4]", "30"}})
        .tap(Qt::Key_Space);
    EXPECT_NEAR(lengthB(SizeNumber(1)), 28.5, 1e-6);
    EXPECT_NEAR(lengthB(SizeNumber(2)), 30, 1e-6);
}

TEST_F(Walking, SaysWhyASeamBetweenFixedEndsKeepsItsLength)
{
    // A straight seam cannot grow shorter while its ends stay.
    setOff().answer({{"checkNoMoveExtreme", true}, {"tableLength[0,3]", "28"}}).tap(Qt::Key_Space);
    EXPECT_EQ(said.shownHelp, "Seam A keeps its length: with its ends kept in place it cannot be shorter than the "
                              "straight line between them");
    expectNoChange();
    expectAtRest();

    // Size by size, the sizes that can take their length do, and the hint names the first that cannot.
    use("pwalking").click({20, 2}).click({87, 0}, Qt::Key_Alt);
    user()
        .answer({{"checkNoMoveExtreme", true}, {"tableLength[0,4]", "26"}, {"tableLength[1,4]", "28.5"}})
        .tap(Qt::Key_Space);
    EXPECT_EQ(said.shownHelp, "Seam B keeps its length in size XS: with its ends kept in place it cannot be shorter "
                              "than the straight line between them");
    const double expected[] = {27, 28.5, 29, 30, 31};
    for (const SizeNumber size : sizes())
        EXPECT_NEAR(lengthB(size), expected[size.value], 1e-6);
    expectUndoRestoresDocument();
    expectAtRest();
}

// The bottom is 2 wide in the base and loses 1 per step, so it is 0 in the smallest size. That
// must not block the change to A, whose next size keeps its 28.
TEST_F(Walking, ASeamOfNoLengthInOneSizeLeavesTheOtherFreeToChange)
{
    // Its bottom runs out to nothing in the smallest size.
    subject(gradedPolygon({{{100, 0}}, {{102, 0}, {1, 0}}, {{102, 10}, {1, 0}}, {{100, 10}}}));
    use("pwalking").click({20, 2}).click({101, 0}, Qt::Key_Alt);
    user().answer({{"tableLength[0,3]", "25"}}).tap(Qt::Key_Space);
    EXPECT_NEAR(lengthA(SizeNumber(0)), 25, 1e-9);
    EXPECT_NEAR(lengthA(SizeNumber(1)), 28, 1e-9);
}

TEST_F(Walking, EndsByItselfWhenItsTimeIsUp)
{
    add(gradedRectangle(0.5, 15, {100, 0}));
    use("pwalking").click({20, 2}).click({100.25, 0}).cancel();
    // The seam is a mere 0.5 long, so the walk is short. qWaitFor keeps handling events and
    // returns as soon as the walk has ended; the minute is only an upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !user().tool().running(); }, 60000));
}

TEST_F(Walking, CanBeStoppedAtAnyMoment)
{
    use("pwalking").click({20, 2}).click({5, 0});
    EXPECT_FALSE(user().tool().running()) << "a piece cannot walk along itself";
    // Drops the seam already picked, so that the next start begins with a fresh first click.
    user().tap(Qt::Key_Escape);
    expectAtRest();

    setOff().tap(Qt::Key_Escape);
    expectAtRest();

    setOff().click({20, 2}).click({87, 0}).cancel().tap(Qt::Key_Space);
    expectAtRest();

    setOff()
        .answerWith([&](QDialog& dialog) {
            fill(dialog, {{"tableLength[0,3]", "31"}});
            // The tool is stopped while its own dialog is open, so the 31 typed before must not
            // reach the document.
            view().tools().stop();
        })
        .tap(Qt::Key_Space);
    expectNoChange();

    setOff();
    document()->removePiece(b.piece);
    EXPECT_FALSE(user().tool().running());
    // Puts the piece back, because the next walk needs its seam.
    document()->addPiece(b.piece);

    setOff();
    closeDocument();
    EXPECT_FALSE(user().tool().running());
}

} // namespace
} // namespace OrvelSystem::Testing
