/*
 * Drives the segment tools with simulated clicks, keys and dialog replies, then measures the
 * pieces across their sizes and checks undo. A reply is queued before the click that opens its
 * dialog, which is why answer() and cancel() stand ahead of click(). Points handed to a Subject
 * are named by where they lay in the base size before the edit; was() and now() then give their
 * place in one size. The fixture names are aliases of one class, so the suites differ in name but
 * share the same helpers.
 */
#include "EditingTest.h"

#include "garmentry/geometry/Bulge.h"
#include "mainstay/OrvelApplication.h"

#include <QPushButton>
#include <QTableWidget>

namespace OrvelSystem::Testing {
namespace {

using SegmentAngle = EditingTest;
using SegmentLength = EditingTest;
using CopyShape = EditingTest;
using IrregularScale = EditingTest;

// A QWidget also reports itself disabled when one of its parents is, so a box inside a disabled
// group counts as disabled here.
bool isEnabled(const QDialog& dialog, const QString& name)
{
    return child<QWidget>(dialog, name).isEnabled();
}

void selectCells(QDialog& dialog, const QString& table, int column, int firstRow, int lastRow)
{
    // setRangeSelected adds to the current selection, so cells left over from an earlier call
    // would otherwise still be selected.
    child<QTableWidget>(dialog, table).clearSelection();
    // The range takes top, left, bottom, right, hence the column given twice. Both rows are
    // included.
    child<QTableWidget>(dialog, table).setRangeSelected({firstRow, column, lastRow, column}, true);
}

void copyToClipboard(const QString& text)
{
    OrvelApplication::instance()->clipboard()->setText(text);
}

// The edge runs from the origin at 30 degrees and is 10 long in the base size, one longer or
// shorter per size step. The click at a quarter of its length makes the origin the nearer end, and
// so the pivot.
TEST_F(SegmentAngle, TurnsAboutTheNearerEndByAnAngleOrAnOpening)
{
    const Point2D tip = Point2D(10, 0).rotated(30);
    const Subject wedge = subject(gradedPolygon({{{0, 0}}, {tip, tip / 10}, {{-10, 10}}}));
    // An angle is the final direction, while an opening is the chord swept by the far end in the
    // base size. A chord of 10 on a radius of 10 is 60 degrees, so 30 becomes 90, or -30 with the
    // sign reversed.
    const std::pair<Field, double> cases[] = {
        {{"editAngle", "45"}, 45}, {{"editOpening", "10"}, 90}, {{"editOpening", "-10"}, -30}};
    for (const auto& [field, degrees] : cases) {
        use("sangle").answer({field}).click(tip / 4);
        for (const SizeNumber size : sizes())
            EXPECT_THAT(wedge.now(tip, size), isAt(Point2D(10 + stepOf(size), 0).rotated(degrees)));
        // The check leaves the edit in place, so the loop has to undo it before the next case
        // starts from 30 degrees again.
        expectUndoRestoresDocument();
        undoStack().undo();
    }

    // None of these may edit: a dialog accepted as it opened, a chord of 20.5 where a radius of 10
    // allows at most 20, and a click away from the piece.
    use("sangle").answer().click(tip / 4).answer({{"editOpening", "-20.5"}}).click(tip / 4).click({40, 40});
    expectNoChange();
}

TEST_F(SegmentAngle, TurnsACurveAsAWholeAndRefusesAHole)
{
    const Subject front = subject(gradedBodice());
    use("sangle").click({12, 30});
    EXPECT_THAT(said.help, testing::ElementsAre("Invalid path"));

    user().answer({{"editAngle", "90"}}).click(kOnArmhole);
    // The dialog's 90 is the direction wanted for the chord from underarm to shoulder tip in the
    // base size. The turn is what the chord lacks to get there, and the same turn is applied to
    // every size about that size's own underarm.
    const double turn = 90 - (kShoulderTip - kUnderarm).angle();
    for (const SizeNumber size : sizes()) {
        const Chain before = front.stretchWas(kUnderarm, kShoulderTip, size);
        EXPECT_LT(deviation(front.stretchNow(kUnderarm, kShoulderTip, size),
                            before.transformed(Transform2D::rotation(turn, before.start()))),
                  1e-6);
    }
}

// The armhole is not edited itself, but its lower end moves with the neighbouring edge. Its inner
// joint must keep the turn it had, whichever tool moved the end.
TEST_F(SegmentLength, ACurveBesideAMovedEndFollowsWithoutAKinkAsItDoesForAngleAndAlignment)
{
    const Subject front = selectedSubject(gradedBodice());
    const Point2D onSide{30, 5};
    const std::function<void()> edits[] = {
        [&] {
            use("slength").answer({{"editAddMesure", "3"}}).click(onSide);
        },
        [&] {
            use("sangle").answer({{"editOpening", "3"}}).click(onSide);
        },
        [&] { use("aligny").click(kShoulderTip).click(kUnderarm); },
    };
    // The cross product of the two tangents where edge 0 meets edge 1 is zero if they share a
    // direction, so any change in it would show as a new kink.
    const auto turnAtJoint = [](const Chain& armhole) {
        return armhole.edges[0].tangentAt(1.0).cross(armhole.edges[1].tangentAt(0.0));
    };
    for (const auto& edit : edits) {
        edit();
        for (const SizeNumber size : sizes()) {
            // Guards against an empty pass: if the underarm had not moved, the joint would
            // trivially look the same.
            EXPECT_GT(front.now(kUnderarm, size).distance(front.was(kUnderarm, size)), 1);
            EXPECT_NEAR(turnAtJoint(front.stretchNow(kUnderarm, kShoulderTip, size)),
                        turnAtJoint(front.stretchWas(kUnderarm, kShoulderTip, size)), 1e-9);
        }
        document()->undoStack()->undo();
    }
}

// The dialog's value is turned into one change of length in the base size, and that same change is
// added in all sizes. Each case pairs the change with a rule on how far the two ends of the curve
// may move.
TEST_F(SegmentLength, ChangesACurveByTheSameAmountInEverySizeAndMovesOnlyWhatItMay)
{
    const Subject front = subject(gradedBodice());
    const double actual = front.stretchWas(kUnderarm, kShoulderTip, kBase).length();
    using Rule = std::function<bool(Point2D startMove, Point2D endMove)>;
    const auto still = [](Point2D move) { return move.module() < 1e-9; };
    const struct {
        Fields fields;
        double change;
        // Given neither end option, the two ends move by equal and opposite amounts, so their
        // moves add up to nothing.
        Rule holds;
    } cases[] = {
        {{{"editNewLength", "27"}}, 27 - actual, [&](Point2D start, Point2D end) { return still(start + end); }},
        {{{"editAddMesure", "-2"}, {"checkEndPointOnly", true}},
         -2,
         [&](Point2D start, Point2D) { return still(start); }},
        {{{"editPercentage", "110"}, {"checkNoMoveExtreme", true}},
         actual / 10,
         [&](Point2D start, Point2D end) { return still(start) && still(end); }},
        {{{"editAddMesure", "1"}, {"checkXOnly", true}},
         1,
         [&](Point2D start, Point2D end) {
             // Packs the two y moves into one point, so a single check demands that neither end
             // has left its height.
             return still({start.y, end.y});
         }},
        {{{"editAddMesure", "1"}, {"checkYOnly", true}, {"checkEndPointOnly", true}},
         1,
         [&](Point2D start, Point2D end) {
             return still(start) && still({end.x, 0});
         }},
    };
    for (const auto& [fields, change, holds] : cases) {
        SCOPED_TRACE(fields.back().name.toStdString());
        use("slength").answer(fields).click(kOnArmhole);
        for (const SizeNumber size : sizes()) {
            const Chain before = front.stretchWas(kUnderarm, kShoulderTip, size);
            const Chain after = front.stretchNow(kUnderarm, kShoulderTip, size);
            EXPECT_NEAR(after.length() - before.length(), change, 1e-6);
            EXPECT_TRUE(holds(after.start() - before.start(), after.end() - before.end()));
        }
        expectUndoRestoresDocument();
        undoStack().undo();
    }
}

// The click at 25 of 30 is nearer to the right corner, so the distances move the left one, by the
// same offset in every size.
TEST_F(SegmentLength, MovesTheFarEndOnTheAxesAndBowsAStraightEdgeOutwards)
{
    const Subject panel = subject(gradedRectangle(30, 20));
    use("slength").answer({{"checkXOnly", true}, {"editDistanceX", "1"}, {"editDistanceY", "-2"}}).click({25, 0});
    for (const SizeNumber size : sizes())
        EXPECT_THAT(panel.now({0, 0}, size), isAt({1, -2}));
    undoStack().undo();

    // One click on each half of the edge: the side to which it bows must not depend on which end
    // is nearer.
    for (const Point2D click : {Point2D(5, 0), Point2D(25, 0)}) {
        use("slength").answer({{"editAddMesure", "1"}, {"checkNoMoveExtreme", true}}).click(click);
        // The piece lies above y = 0, so outwards is downwards. A shallow arc 1 longer than its
        // chord of 30 is about 3.35 deep, which clears the bound of 3.
        EXPECT_LT(outline(panel.piece, kBase).bounds().yMin, -3);
        undoStack().undo();
    }
}

// The first two clicks hit no edge. Of the replies, a new length of 1 means a change of -29, which
// would leave the smallest size, 28 long, with -1. The last two fail because a straight edge
// cannot shorten between fixed ends, nor a horizontal one by moving its ends up or down.
TEST_F(SegmentLength, DeclinesWhatNoSegmentCanBe)
{
    add(gradedRectangle(30, 20));
    use("slength").click({15, 10}).click({50, 50});
    for (const Fields& fields :
         {Fields{}, Fields{{"editNewLength", "0"}}, Fields{{"editNewLength", "1"}} /* nothing left of XS */,
          Fields{{"editAddMesure", "-1"}, {"checkNoMoveExtreme", true}},
          Fields{{"editAddMesure", "-1"}, {"checkYOnly", true}}})
        user().answer(fields).click({5, 0});
    expectNoChange();
}

TEST_F(SegmentLength, OptionsThatContradictEachOtherAreDisabled)
{
    add(gradedRectangle());
    use("slength")
        .cancel([](QDialog& dialog) {
            // Gives one mark per box in the order of the names, '+' for enabled. The dialog keeps
            // its state between calls, which is why the second call clears checkXOnly before it
            // tries the next option.
            const auto enabledAfter = [&](const Fields& fields) {
                fill(dialog, fields);
                std::string marks;
                for (const char* name : {"checkNoMoveExtreme", "checkEndPointOnly", "checkXOnly", "checkYOnly"})
                    marks += isEnabled(dialog, name) ? '+' : '-';
                return marks;
            };
            EXPECT_EQ(enabledAfter({{"checkXOnly", true}}), "-++-");
            EXPECT_EQ(enabledAfter({{"checkXOnly", false}, {"checkNoMoveExtreme", true}}), "+---");
            // A typed distance moves an end, so it rules out keeping both ends in place as well as
            // either axis option.
            EXPECT_EQ(enabledAfter({{"editDistanceY", "1"}}), "-+--");
        })
        .click({5, 0});
}

// The edge is 27, 28, 29, 30 and 31 long from the smallest size to the largest. Rows of the table
// are sizes, and row 2 is the base.
TEST_F(SegmentLength, WithAltGivesEachSizeItsOwnLength)
{
    const Subject panel = subject(gradedRectangle(29, 20));
    use("slength")
        .answerWith([&](QDialog& table) {
            copyToClipboard("28.5\n30\n31.5");
            selectCells(table, "tableLengths", 3, 1, 3);
            fill(table, {{"buttonPaste", true}});
            // Pasting raises the base from 29 to 30, and rows outside the paste follow by the same
            // 1, so the smallest goes from 27 to 28.
            EXPECT_EQ(shownText(table, "tableLengths[0,3]"), "28") << "it has moved with the base size";

            selectCells(table, "tableLengths", 0, 4, 4);
            user().answer({{"editAddMesure", "2"}});
            fill(table, {{"buttonModify", true}});
            // The largest had followed the base from 31 to 32, and adding 2 makes it 34. Column 4
            // gives its distance from the base, 34 - 30, and column 5 that from the next size
            // inwards, 34 - 31.5.
            EXPECT_EQ(shownText(table, "tableLengths[4,4]"), "4");
            EXPECT_EQ(shownText(table, "tableLengths[4,5]"), "2.5");
        })
        .click({5, 0}, Qt::Key_Alt);

    const double expected[] = {28, 28.5, 30, 31.5, 34};
    for (const SizeNumber size : sizes())
        EXPECT_NEAR(panel.stretchNow({0, 0}, {29, 0}, size).length(), expected[size.value], 1e-9);
    expectUndoRestoresDocument();
}

// Column 5 holds the step from the neighbouring size nearer the base. Three cells are selected,
// starting with the base row.
TEST_F(SegmentLength, PastesOnlyWhatFitsTheSelectionAndCountsStepsOutwards)
{
    add(gradedRectangle(44, 20));
    use("slength")
        .cancel([](QDialog& table) {
            selectCells(table, "tableLengths", 5, 2, 4);
            // Among the texts turned away are one with too few rows, one with a word for a number,
            // one with two columns, and one giving the base a step of 0.5, although the base has
            // no neighbour to step from.
            for (const char* unfit : {"", "0\n3", "0\n3\nwide", "0.5\n3\n3", "0\t1\n3\t1"}) {
                copyToClipboard(unfit);
                EXPECT_FALSE(isEnabled(table, "buttonPaste")) << unfit;
            }
            EXPECT_FALSE(isEnabled(table, "buttonModify"));
            copyToClipboard("0\n3\n3");
            fill(table, {{"buttonPaste", true}});
            // Steps add up from the base outwards: 44 + 0 + 3 + 3 = 50. The dialog is then
            // cancelled, so the piece itself stays as it was.
            EXPECT_EQ(shownText(table, "tableLengths[4,3]"), "50");
        })
        .click({5, 0}, Qt::Key_Alt);
    expectNoChange();
}

TEST_F(SegmentLength, ShowsALoopButCannotChangeIt)
{
    PieceContents loop = gradedRectangle(10, 10)->contents();
    // With no corner left among its vertices, the outline is one closed curve without ends, which
    // gives the tools nothing to move or turn about.
    for (Vertex& vertex : loop.base.outline()->vertices)
        vertex.category = OrvelPoint::Category::OnCurve;
    add(std::make_shared<Piece>(loop));

    const auto cannotAccept = [](QDialog& dialog) { EXPECT_FALSE(pressOk(dialog)); };
    use("slength").cancel(cannotAccept).click({5, 0}).cancel(cannotAccept).click({5, 0}, Qt::Key_Alt);
    use("sangle").cancel(cannotAccept).click({5, 0});
}

// The dialog still opens on a dart's edge to show its length, but OK has to be refused.
TEST_F(SegmentLength, LeavesTheSidesOfADartAlone)
{
    add(gradedRectangle());
    use("dart").answer().click({10, 0}).click({14, 0}).click({12, 30});
    // Reads the edge back from the finished dart, so that the click lands on it wherever the tool
    // has put it.
    const PieceContents& contents = document()->pieces().first()->contents();
    const Chain mouth = contents.base.chain(contents.features.at(0)->runs.at(0));
    use("slength")
        .cancel([](QDialog& dialog) { EXPECT_FALSE(pressOk(dialog)); })
        .click(mouth.edges.front().pointAt(0.5));
}

// Covers shape and measure together and apart, and both with the ends kept. The click at {70, 20}
// is nearest the upper corner, which stays put in all the cases; the lower one moves only if the
// measure is copied and the ends are free.
TEST_F(CopyShape, PastesShapeAndMeasureSizeBySize)
{
    const Subject front = subject(gradedBodice());
    const Subject panel = subject(gradedRectangle(20, 22, {50, 0}));
    const struct {
        bool shape;
        bool measure;
        bool keepEnds;
    } cases[] = {{true, true, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& [shape, measure, keepEnds] : cases) {
        // From the top down, against the outline's direction: a hollow must stay a hollow all the same.
        use("scopy").answer(
            {{"checkMesure", true}, {"checkExtreme", keepEnds}, {"checkShape", shape}, {"checkMesure", measure}});
        // The first click picks the source and opens the dialog, the second names the edge that
        // receives the copy.
        user().click(kOnArmhole).click({70, 20});
        for (const SizeNumber size : {SizeNumber(0), kBase}) {
            const Chain source = front.stretchWas(kUnderarm, kShoulderTip, size);
            const Chain target = panel.stretchNow({70, 0}, {70, 22}, size);
            EXPECT_EQ(std::abs(target.length() - source.length()) < 1e-6, measure);
            EXPECT_THAT(target.end(), isAt(panel.was({70, 22}, size)));
            EXPECT_EQ(target.start().equals(panel.was({70, 0}, size), 1e-9), keepEnds || !measure);
            // The panel lies to the left of this edge, so a hollow reaches left of the upper
            // corner by more than 1, while a straight edge does not.
            EXPECT_EQ(target.bounds().xMin < target.end().x - 1, shape);
            // Between kept ends a curve must bend more or less to reach its length, so the ratio
            // of depth to length is compared only when an end was free.
            if (!keepEnds) {
                EXPECT_NEAR(depthOf(target) / target.length(), shape ? depthOf(source) / source.length() : 0, 1e-9);
            }
        }
        expectUndoRestoresDocument();
        undoStack().undo();
    }
}

// Copies the distance from the underarm to the point between the curves. With Shift held the tool
// keeps its source after a paste, so the next click pastes again.
TEST_F(CopyShape, ReportsIntermediatePointsAndGoesOnWhileShiftIsHeld)
{
    const Subject front = subject(gradedBodice());
    const Subject panel = subject(gradedRectangle(20, 22, {50, 0}));
    use("scopy")
        .cancel([](QDialog& dialog) {
            EXPECT_FALSE(isEnabled(dialog, "checkIntermediate"));
            fill(dialog, {{"checkShape", false}, {"checkMesure", false}});
            // With neither shape nor measure there is nothing to copy, so OK is refused.
            EXPECT_FALSE(pressOk(dialog));
        })
        .click(kOnArmhole);

    user().answer({{"checkShape", false}, {"checkIntermediate", true}}).click(kOnArmhole);
    // Both clicks lie 2 away from the corner at {50, 0}, so the distance is laid off from that
    // corner along each of its two edges.
    user().hold(Qt::Key_Shift).click({52, 0}).letGo(Qt::Key_Shift).click({50, 2});
    for (const SizeNumber size : sizes()) {
        const double along = front.stretchWas(kUnderarm, {23, 43}, size).length();
        EXPECT_THAT(outlinePoints(panel.piece, size),
                    testing::IsSupersetOf({isAt({50 + along, 0}, 1e-6), isAt({50, along}, 1e-6)}));
    }
    // Two pastes make two undo steps.
    expectUndoRestoresDocument(2);
}

TEST_F(CopyShape, AsIrregularScaleChangesNothingForClicksThatMakeNoSense)
{
    add(gradedRectangle(30, 20));
    add(gradedRectangle(10, 10, {50, 0}));
    // Misses the outline twice, then cancels the dialog, and only then picks a source. The targets
    // that follow are a miss, the source itself and a right click.
    use("scopy").click({-9, -9}).click({15, 10}).cancel().click({15, 0}).answer().click({15, 0});
    user().click({-9, -9}).click({15, 0}).click({55, 0}, Qt::RightButton);
    expectNoChange();

    // {0, 0} and {50, 0} are on different pieces and so cannot bound one stretch. The queued
    // cancel answers the dialog for {30, 0} and {30, 20}, which do.
    use("iscale").click({-9, -9}).click({15, 10}).click({0, 0}).click({50, 0});
    user().click({30, 0}).cancel().click({30, 20});
    expectNoChange();
}

// The click at {15, 0} hits an edge and no point, so it does not count as the first pick. The
// points are then numbered from the first pick to the second.
TEST_F(IrregularScale, MovesEachNumberedPointByItsOwnOffset)
{
    const Subject front = subject(gradedBodice());
    use("iscale")
        .click({15, 0})
        .click(kShoulderTip)
        .answerWith([&](QDialog& dialog) {
            EXPECT_THAT(user().numberedPoints(),
                        testing::ElementsAre(isAt(kShoulderTip), isAt({23, 43}), isAt(kUnderarm)));
            // With rows 0 and 1 selected, the 3 typed into row 0 also goes into row 1, which is
            // why {23, 43} moves by {3, 0}. The 4 goes into row 0 alone.
            selectCells(dialog, "tableOffset", 1, 0, 1);
            fill(dialog, {{"tableOffset[0,1]", "3"},
                          {"tableOffset[0,2]", "4"},
                          {"tableOffset[2,3]", "2"},
                          {"tableOffset[2,4]", "-90"}});
            // Offsets can be given as x and y or as distance and angle: 3 and 4 show a distance of
            // 5, and row 2 with 2 at -90 degrees comes to {0, -2}.
            EXPECT_EQ(shownText(dialog, "tableOffset[0,3]"), "5");
        })
        .click(kUnderarm);

    for (const SizeNumber size : sizes()) {
        for (const auto& [point, offset] :
             {std::pair(kShoulderTip, Point2D(3, 4)), {{23, 43}, {3, 0}}, {kUnderarm, {0, -2}}, {{30, 0}, {}}})
            EXPECT_THAT(front.now(point, size), isAt(front.was(point, size) + offset));
    }
    expectUndoRestoresDocument();
}

// Picking the same point twice selects just that one. The outline stays and the result is added as
// an internal line through the moved corner and its two neighbours.
TEST_F(IrregularScale, SimulationOnlyDrawsTheResult)
{
    const Subject panel = subject(gradedRectangle(30, 20));
    use("iscale").click({0, 0}).answer({{"tableOffset[0,2]", "-2"}, {"checkSimulation", true}}).click({0, 0});
    expectTransformed(panel, {});
    for (const SizeNumber size : sizes()) {
        const std::vector<Point2D> corners{panel.was({0, 20}, size), {0, -2}, panel.was({30, 0}, size)};
        EXPECT_LT(deviation(internalLines(panel.piece, size).at(0), Chain::through(corners)), 1e-9);
    }
    expectUndoRestoresDocument();
}

// The pick at {9.9, 0} catches the added point, which undo then removes. The next click must not
// pair up with a point that is gone.
TEST_F(IrregularScale, DeclinesAFirstPointThatUndoHasTakenAway)
{
    add(gradedRectangle(30, 20));
    use("point").click({10, 0});
    use("iscale").click({9.9, 0});
    undoStack().undo();
    user().click({30, 0});
    // Checks the index, not the count, because the undone command stays on the stack for redo.
    EXPECT_EQ(undoStack().index(), 0);
}

// The second document holds an identical piece, so a pick carried over would find a matching
// corner and go unnoticed by position alone.
TEST_F(IrregularScale, ForgetsAFirstPickInAnotherDocument)
{
    add(gradedRectangle(30, 20));
    use("iscale").click({0, 0});
    closeDocument();
    add(gradedRectangle(30, 20));
    user().click({30, 0});
    EXPECT_EQ(undoStack().count(), 0);
}

} // namespace
} // namespace OrvelSystem::Testing
