/*
 * Makes, shows, changes and removes darts by way of the dart tool and the viewer, and measures the
 * result in every size. The Dart tests work on the outline, where three clicks give both ends of
 * the mouth and the apex, or an Alt-click turns a V into a dart; the InternalDart tests need one
 * click on a straight internal line. Answers to a dialog are queued before the click that opens
 * it. Saved defaults outlast an undo, and some tests rely on that.
 */
#include "FoldTest.h"
#include "garmentry/commands/features/ContourDartFeature.h"
#include "garmentry/commands/features/InternalDartFeature.h"
#include "mainstay/OrvelCursor.h"
#include "mainstay/OrvelDialog.h"
#include "mainstay/OrvelLocale.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

namespace OrvelSystem::Testing {
namespace {

using testing::IsEmpty;

// Darts on the outline. The tests add their own piece, since they need different shapes.
class Dart : public FoldTest
{
protected:
    /// 3 wide and 10 long, upwards from the hem.
    void clickHemDart() { user().click({10, 0}).click({13, 0}).click({11.5, 10}); }

    // The first dart made; at() throws if the piece has none.
    static std::shared_ptr<const ContourDartFeature> dartOf(const PiecePointer& piece)
    {
        return piece->contents().featuresOf<ContourDartFeature>().at(0);
    }
};

TEST_F(Dart, ThreeClicksMakeTheSameDartInEverySize)
{
    const auto piece = add(gradedBodice());
    // Width and length come from the clicks: 13 - 10 = 3, and 10 from the mouth's middle at 11.5
    // up to the apex. Removing is offered only for a dart that exists already, so checkRemove is
    // hidden.
    use("dart").answerWith([](QDialog& dialog) {
        EXPECT_EQ(shownText(dialog, "editWidth"), "3");
        EXPECT_EQ(shownText(dialog, "editLength"), "10");
        EXPECT_FALSE(child<QWidget>(dialog, "checkRemove").isVisible());
        fill(dialog, {{"editPunchDist", "2"}, {"buttonNotch2", true}, {"buttonNotch3", false}});
    });
    clickHemDart();

    for (const SizeNumber size : sizes()) {
        const Jug jug = jugs(piece, size).at(0);
        EXPECT_NEAR(jug.mouth.width(), 3, 1e-9);
        // The dart keeps its width but moves in proportion along the hem, which is 30 long and
        // grows with the size: one step of 1 takes the apex from 11.5 to 11.5 * 31 / 30, about
        // 11.88.
        EXPECT_THAT(jug.end.first, isAt({11.5 * (30 + stepOf(size)) / 30, 10}));
        expectEdgeRunsTrue(piece->shape(size), dartOf(piece)->mouth(), jug);
    }
    // Counter-clockwise is to the right along the hem, and the mouth's point reaches 10 tan(a) tan(2a) below it.
    EXPECT_THAT(notches(piece), areAt({{13, 0}, {11.5, -0.45 / (1 - 0.0225)}}));
    // The punch distance is measured back from the apex: 10 - 2 = 8.
    EXPECT_THAT(holes(piece), areAt({{11.5, 8}}));
    expectUndoRestoresDocument();
}

TEST_F(Dart, OnACurveItsLegsAreEvenedAndItsMouthRunsTrueToEitherSide)
{
    const auto piece = add(gradedBodice());
    // Taken before any dart is made, so that 73 and 75.5 are places on the plain outline in both
    // rounds.
    const Chain edge = outline(piece, baseSize);
    for (const bool clockwise : {true, false}) {
        // Takes back the dart of the round before; otherwise the second would be made on an
        // outline already cut, and at(0) would still be the first.
        undoStack().setIndex(0);
        use("dart").answer({{"checkDirection", clockwise}});
        user().click(edge.pointAt(73.0)).click(edge.pointAt(75.5)).click({12, 30});

        for (const SizeNumber size : sizes()) {
            const Jug jug = jugs(piece, size).at(0);
            EXPECT_THAT(jug.end.first, isAt(Point2D(12, 30) + Point2D(0.4, 0.5) * stepOf(size))) << "it is on the hole";
            EXPECT_NEAR(jug.firstSide().length(), jug.secondSide().length(), 1e-6);
            // The armhole rises counter-clockwise, so the lower end of the mouth comes first for a
            // clockwise dart and second for the other.
            EXPECT_EQ(jug.mouth.first.y < jug.mouth.second.y, clockwise);
            expectEdgeRunsTrue(piece->shape(size), dartOf(piece)->mouth(), jug);
        }
    }
}

TEST_F(Dart, FinishedLengthPleatLengthAndJugCutShapeAndMarkIt)
{
    const auto piece = add(gradedRectangle());
    use("dart").answerWith([](QDialog& dialog) {
        // The punches for finished length and pleat appear only once these lengths are filled in,
        // so they are looked for before the filling.
        EXPECT_FALSE(child<QWidget>(dialog, "buttonPunchFL1").isVisible());
        EXPECT_FALSE(child<QWidget>(dialog, "buttonPunchPleat1").isVisible());
        fill(dialog, {{"editWidth", "6"},
                      {"editLength", "14"},
                      {"editPleatLength", "4"},
                      {"editFinishedLength", "9"},
                      {"editDistFromEdge", "0.5"},
                      {"editJugCutDist", "1"},
                      {"checkDirection", true},
                      {"buttonPunchFL3", true},
                      {"buttonPunchPleat1", true},
                      {"buttonPunchPleat2", true}});
        EXPECT_FALSE(child<QWidget>(dialog, "buttonPunchPivot").isVisible());
        EXPECT_TRUE(child<QFrame>(dialog, "framePreview").styleSheet().contains("/dart_wpleat_inv.png"));
    });
    clickHemDart();

    // 6 wide about 11.5 starts at 8.5; the sides run straight up for the pleat length of 4, then
    // slant to the apex at 14.
    EXPECT_THAT(jugs(piece, baseSize).at(0).firstSide().flattened(), areAt({{8.5, 0}, {8.5, 4}, {11.5, 14}}));
    // At the finished length of 9 half the width is 3 * (14 - 9) / (14 - 4) = 1.5, so the left
    // side is at 10 and its hole 0.5 further in, at 10.5. At the pleat's end the right side is at
    // 14.5 and its hole at 14. The apex has none.
    EXPECT_THAT(holes(piece), areAt({{10.5, 9}, {14, 4}, {11.5, 4}}));
    // The cut keeps 1 inside the sides, 8.5 + 1 = 9.5 at the hem and 10 + 1 = 11 at the finished
    // length, where it goes straight across.
    EXPECT_THAT(jugCut(piece).flattened(), areAt({{9.5, 0}, {9.5, 4}, {11, 9}, {12, 9}, {13.5, 4}, {13.5, 0}}, 0.05));
}

TEST_F(Dart, AltClickDevelopsAVAndRemovingTheCharacteristicsGivesItBack)
{
    // The V's tip is graded by half of what its right end is, so it stays above the middle of the
    // mouth and the length grows by exactly 0.5 for each step.
    const auto plain = gradedPolygon(
        {{{0, 0}}, {{10, 0}}, {{12, 12}, {0.1, 0.5}}, {{14, 0}, {0.2, 0}}, {{30, 0}, {1, 0}}, {{30, 40}}, {{0, 40}}});
    // A piece of its own with the same contents, so that plain stays untouched for the comparison
    // at the end.
    const auto piece = add(std::make_shared<Piece>(plain->contents()));
    // Neither a straight side nor the inside of the piece has a V to develop.
    use("dart").click({30, 20}, Qt::Key_Alt).click({20, 20}, Qt::Key_Alt);
    expectNoChange();

    user().answer().click({11, 6}, Qt::Key_Alt);
    for (const SizeNumber size : sizes()) {
        EXPECT_NEAR(jugs(piece, size).at(0).mouth.width(), 4 + 0.2 * stepOf(size), 1e-9);
        EXPECT_NEAR(jugs(piece, size).at(0).length(), 12 + 0.5 * stepOf(size), 1e-9);
        // The hem was at 0; the new mouth has to reach below it to run true when folded.
        EXPECT_LT(outline(piece, size).bounds().yMin, 0);
    }

    user().answer({{"checkRemove", true}});
    EXPECT_TRUE(inspect({11, 6}));
    EXPECT_THAT(piece->contents().features, IsEmpty());
    EXPECT_THAT(piece->base().marks, IsEmpty());
    for (const SizeNumber size : sizes())
        EXPECT_LT(deviation(outline(piece, size), outline(plain, size)), 1e-9);
    // Two steps: the developing and the removing.
    expectUndoRestoresDocument(2);
}

TEST_F(Dart, InspectingShowsItsValuesAndChangesThem)
{
    const auto piece = add(gradedBodice());
    // The dialog shows 3.00004 as 3. Accepting it unedited must not write the rounded value back,
    // which the check for no change would notice.
    use("dart").answer({{"editWidth", "3.00004"}, {"checkDirection", true}, {"buttonNotch1", false}});
    clickHemDart();

    use("dart").answerWith([](QDialog& dialog) {
        EXPECT_EQ(shownText(dialog, "editWidth"), "3");
        EXPECT_TRUE(child<QCheckBox>(dialog, "checkDirection").isChecked());
        EXPECT_FALSE(child<QAbstractButton>(dialog, "buttonNotch1").isChecked());
    });
    // On the left leg, half way between (10, 0) and (11.5, 10).
    inspect({10.75, 5});
    expectNoChange();

    user().answer({{"editWidth", "5"}, {"editLength", "12"}});
    inspect({10.75, 5});
    for (const SizeNumber size : sizes()) {
        EXPECT_NEAR(jugs(piece, size).at(0).mouth.width(), 5, 1e-9);
        EXPECT_NEAR(jugs(piece, size).at(0).length(), 12, 1e-9);
    }
    // The middle stays at 11.5, so a width of 5 puts the legs at 9 and 14. With buttonNotch1 off,
    // only the left one has a notch.
    EXPECT_THAT(notches(piece), areAt({{9, 0}}));
    expectUndoRestoresDocument();
}

TEST_F(Dart, ANotchBetweenTheLegsGoesToTheNearerOne)
{
    PieceContents notched = gradedPolygon({{{0, 0}}, {{12.5, 0}}, {{30, 0}}, {{30, 40}}, {{0, 40}}})->contents();
    // At 12.5, between the legs at 10 and 13: the right one is 0.5 away and the left one 2.5.
    notched.base.outline()->vertices[1].notch = Notch();
    const auto piece = add(std::make_shared<Piece>(notched));
    use("dart").answer();
    clickHemDart();
    for (const Vertex& vertex : piece->base().outline()->vertices)
        EXPECT_EQ(vertex.notch.has_value(), vertex.position.equals({13, 0}, 1e-6)) << vertex.position;
}

TEST_F(Dart, ADartThatWouldNotFitIsNotMade)
{
    add(gradedBodice());
    use("dart");
    // Tried one at a time, with the other value from the clicks. 30 wide about 11.5 would begin at
    // -3.5, before the corner at 0; 70 long would leave the piece.
    for (const Field& field : {Field{"editWidth", "30"}, Field{"editLength", "70"}}) {
        user().answer({field});
        clickHemDart();
    }
    expectNoChange();
}

TEST_F(Dart, SeveralAtOnceCanOnlyBeLookedAt)
{
    const auto piece = add(gradedBodice());
    // One answer for each of the two darts made below.
    use("dart").answer().answer();
    clickHemDart();
    user().click({20, 0}).click({22, 0}).click({21, 8});
    selectPiece(piece);
    // The viewer opens for both darts, but OK is refused, so cancelling is the only way out and
    // show() returns false.
    user().cancel([](QDialog& dialog) { EXPECT_FALSE(pressOk(dialog)); });
    EXPECT_FALSE(ObjectInfo::ofSelection(document()).show(&view()));
}

TEST_F(Dart, ClicksThatMakeNoSenseArePassedOver)
{
    add(gradedRectangle());
    add(gradedRectangle(10, 10, {50, 0}));
    // Compared as images, because QPixmap has no equality of its own.
    const auto shows = [&](const QCursor& cursor) {
        return user().cursor().pixmap().toImage() == cursor.pixmap().toImage();
    };
    // The cursor tells which click is awaited: ufo for the first, cross for the second, target for
    // the third. A right click, the inside of the piece and a place outside it do not count as a
    // first.
    use("dart").click({10, 0}, Qt::RightButton).click({20, 20}).click({-9, -9});
    EXPECT_TRUE(shows(OrvelCursor::ufo()));
    // The first click counts. The same point again, the other piece's hem and the inside are no
    // second end for the mouth.
    user().click({10, 0}).click({10, 0}).click({55, 0}).click({20, 20});
    EXPECT_TRUE(shows(OrvelCursor::cross()));
    // Alt belongs to developing a V and is not taken up once a dart has been begun.
    EXPECT_FALSE(user().tool().onKeyChanged(true, Qt::Key_Alt));
    // After the second end, an apex outside the piece or level with the mouth is passed over and
    // the tool keeps waiting.
    user().click({13, 0}).click({11.5, -10}).click({30, 0}).click({11.5, 80});
    EXPECT_TRUE(shows(OrvelCursor::target()));
    // Cancelling the dialog forgets the three clicks, so the tool starts again from the first.
    user().cancel().click({11.5, 10});
    EXPECT_TRUE(shows(OrvelCursor::ufo()));
    expectNoChange();
}

TEST_F(Dart, ClicksAreForgottenWhenUndoChangesThePiece)
{
    add(gradedRectangle());
    use("dart").answer();
    clickHemDart();
    // Two clicks of a second dart are pending when the undo takes the first one away; the third
    // must not complete them on the changed outline.
    user().click({20, 0}).click({23, 0});
    undoStack().undo();
    user().click({21.5, 10});
    expectNoChange();
}

TEST_F(Dart, TheDefaultIsSavedOnlyWithInputsThatPass)
{
    add(gradedRectangle());
    use("dart").answer({{"checkSetDefault", true}, {"editPunchDist", "1.5"}, {"buttonNotch2", true}});
    clickHemDart();
    user().cancel([](QDialog& dialog) {
        // A width of 0 is refused, so the 7 beside it must not become the default either.
        fill(dialog, {{"checkSetDefault", true}, {"editPunchDist", "7"}, {"editWidth", "0"}});
        EXPECT_FALSE(pressOk(dialog));
    });
    user().click({20, 0}).click({22, 0}).click({21, 8});

    // What another process would find: under a new name, the file is read afresh.
    QSettings().sync();
    const QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(QSettings().fileName(), folder.filePath("copy.ini")));
    const QVariant stored = QSettings(folder.filePath("copy.ini"), QSettings::IniFormat).value("default_contour_dart");
    EXPECT_STREQ(stored.typeName(), "OrvelSystem::ContourDartInfo");
    // Puts back what was read from the copy, so the next dialog is filled from a value that has
    // been through the file.
    QSettings().setValue("default_contour_dart", stored);

    // Punch distance and notch are the saved ones; width and length are from the clicks, 22 - 20 =
    // 2 and 8.
    user().cancel([](QDialog& dialog) {
        EXPECT_EQ(shownText(dialog, "editPunchDist"), "1.5");
        EXPECT_TRUE(child<QAbstractButton>(dialog, "buttonNotch2").isChecked());
        EXPECT_EQ(shownText(dialog, "editWidth"), "2");
        EXPECT_EQ(shownText(dialog, "editLength"), "8");
    });
    user().click({20, 0}).click({22, 0}).click({21, 8});
}

TEST_F(Dart, ADefaultSavedInOneUnitReadsTheSameLengthsInAnother)
{
    add(withInternalLine(gradedBodice(), {{{18, 4}, {0.5, 0}}, {{18, 28}, {0.5, 1.2}}}));
    OrvelLocale::setDefaultLengthUnit(LengthUnit::Inch);
    use("dart").answer({{"checkSetDefault", true}, {"editPunchDist", "1"}, {"editDistFromEdge", "0.25"}});
    clickHemDart();
    use("dart").answer({{"checkSetDefault", true}, {"editWidth", "1"}, {"editPunchDistA", "0.5"}}).click({18, 14});
    // Removes both darts so the same places can be clicked again; the defaults stay in the
    // settings.
    undoStack().setIndex(0);

    for (const auto& [unit, inch, quarter, half] : {std::tuple{LengthUnit::Centimeter, "2.54", "0.635", "1.27"},
                                                    {LengthUnit::Millimeter, "25.4", "6.35", "12.7"},
                                                    {LengthUnit::Inch, "1", "0.25", "0.5"}}) {
        SCOPED_TRACE(inch);
        OrvelLocale::setDefaultLengthUnit(unit);
        // The clicks give a new dart its width and length; the rest is the default.
        use("dart").cancel([&](QDialog& dialog) {
            EXPECT_EQ(shownText(dialog, "editPunchDist"), inch);
            EXPECT_EQ(shownText(dialog, "editDistFromEdge"), quarter);
            // The width is the clicked 3 whatever the unit. In inches it is shown rounded, as 3 /
            // 2.54 does not come out even, hence the wide tolerance.
            EXPECT_NEAR(OrvelLocale().parseLength(shownText(dialog, "editWidth")).value, 3.0, 1e-4);
        });
        clickHemDart();
        use("dart").cancel([&](QDialog& dialog) {
            // A single click gives an internal dart no width, so here it is the default of 1 inch.
            EXPECT_EQ(shownText(dialog, "editWidth"), inch);
            EXPECT_EQ(shownText(dialog, "editPunchDistA"), half);
        });
        user().click({18, 14});
    }
    // The unit is shared by the whole process and the loop ends on inches; left so, later tests
    // would read their lengths in them.
    OrvelLocale::setDefaultLengthUnit(LengthUnit::Centimeter);
    expectNoChange();
}

// Darts on a straight internal line. The line is 24 long and grows by 1.2 for each size step.
class InternalDart : public FoldTest
{
protected:
    // The half towards the line's start; jugs() gives the other one.
    Jug halfA(SizeNumber size) const
    {
        return piece->contents().featuresOf<InternalDartFeature>().at(0)->halfA(piece->shape(size));
    }

    const PiecePointer piece = add(withInternalLine(gradedBodice(), {{{18, 4}, {0.5, 0}}, {{18, 28}, {0.5, 1.2}}}));
};

TEST_F(InternalDart, IsADiamondThatIsWidestAtTheClick)
{
    use("dart").answerWith([](QDialog& dialog) {
        EXPECT_EQ(shownText(dialog, "editLengthA"), "10");
        EXPECT_EQ(shownText(dialog, "editLengthB"), "14");
        // With the centre at 14 and the start of A at 4, the holes follow: 4 + 2 = 6 for the punch
        // distance, 14 - 3 = 11 for the pleat, 18 + 1.5 - 0.25 = 19.25 at the centre. At B's
        // finished length of 7 out of 14 half the width is 0.75, so that hole is at 18 - 0.75 +
        // 0.25 = 17.5.
        fill(dialog, {{"editWidth", "3"},
                      {"editPunchDistA", "2"},
                      {"editPleatLengthA", "3"},
                      {"editFinishedLengthB", "7"},
                      {"editDistFromEdge", "0.25"},
                      {"buttonPunchCenter1", false},
                      {"buttonPunchPleatA2", true},
                      {"buttonPunchFLB1", true}});
        EXPECT_TRUE(child<QFrame>(dialog, "framePreview").styleSheet().contains("/indart_pa.png"));
    });
    user().click({18, 14});

    for (const SizeNumber size : sizes()) {
        EXPECT_NEAR(halfA(size).mouth.width(), 3, 1e-9);
        EXPECT_NEAR(halfA(size).length(), 10 + 0.5 * stepOf(size), 1e-9);
        EXPECT_NEAR(jugs(piece, size).at(0).length(), 14 + 0.7 * stepOf(size), 1e-9);
    }
    // With A below, the top of the dialog's picture is the left of the piece.
    EXPECT_THAT(holes(piece), areAt({{18, 6}, {18, 11}, {19.25, 14}, {17.5, 21}}));
    expectUndoRestoresDocument();
}

TEST_F(InternalDart, CanLoseOneHalfButNotBoth)
{
    use("dart").answer({{"checkDirection", true}}).click({18, 14});
    use("dart").answerWith([](QDialog& dialog) {
        EXPECT_TRUE(child<QCheckBox>(dialog, "checkDirection").isChecked());
        QString complaint;
        const auto listening = QObject::connect(static_cast<OrvelDialog*>(&dialog), &OrvelDialog::inputRefused,
                                                [&](QWidget*, const QString& message) { complaint = message; });
        fill(dialog, {{"checkSetDefault", true}, {"editLengthA", "0"}, {"editLengthB", "0"}});
        EXPECT_FALSE(pressOk(dialog));
        // The listener writes to a local variable of this block, so it must not outlive it.
        QObject::disconnect(listening);
        EXPECT_EQ(complaint, "Side A's length and side B's length cannot be both null");
        EXPECT_FALSE(QSettings().contains("default_internal_dart"));
        // The box for the default is still checked, so once these values pass, they are saved too.
        fill(dialog, {{"editLengthB", "12"}, {"editWidth", "4"}});
    });
    inspect({18, 20});

    for (const SizeNumber size : sizes()) {
        EXPECT_NEAR(halfA(size).length(), 0, 1e-9);
        // The change from 14 to 12 applies to each size and leaves the growth of 0.7 alone.
        EXPECT_NEAR(jugs(piece, size).at(0).length(), 12 + 0.7 * stepOf(size), 1e-9);
        // The centre stays at (18, 14) although A is gone; half the width of 4 puts this end at
        // 16.
        EXPECT_THAT(halfA(size).mouth.first, isAt(Point2D(16, 14) + Point2D(0.5, 0.5) * stepOf(size)));
    }
    EXPECT_TRUE(QSettings().contains("default_internal_dart"));
    expectUndoRestoresDocument();
}

TEST_F(InternalDart, NeedsAStraightLineThatIsNoDartYet)
{
    // A line with a bend at (60, 5); the click at (57, 5) is on its first part.
    add(withInternalLine(gradedRectangle(20, 20, {50, 0}), {{{55, 5}}, {{60, 5}}, {{60, 15}}}));
    use("dart").answer().click({18, 14});
    // The first click meets the line that is a dart by now, the second the bent one.
    use("dart").click({18, 20}).click({57, 5});
    expectNoChange();
}

} // namespace
} // namespace OrvelSystem::Testing
