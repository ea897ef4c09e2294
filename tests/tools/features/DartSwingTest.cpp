/*
 * Moves width from a dart to another place on the piece and checks that the sewn result stays the
 * same. addWithDart puts in a piece with one hem dart and records sewn() for each size; a test
 * then drives the dpivot or dtranfert tool through its dialog and clicks, and expectSameGarment
 * measures again and compares with that record. So addWithDart has to run first, or the record has
 * no entries to look up. Other tests follow what travels with the dart or outlives it: internal
 * lines, sew lines, allowances, notches and the mirrored copy.
 */
#include "FoldTest.h"
#include "garmentry/commands/features/ContourDartFeature.h"
#include "garmentry/commands/features/CutLine.h"

#include <QAbstractButton>

#include <map>

namespace OrvelSystem::Testing {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class DartSwing : public FoldTest
{
protected:
    /// What is left of a piece when its darts are sewn.
    struct Sewn {
        double area;
        double edgeLength;
        double dartAngle;
    };

    // The angle at the apex in radians, taking the dart as two right triangles back to back: 4
    // wide and 30 long gives 2 atan(2 / 30), about 0.133. Darts that share an apex share out this
    // angle, so its sum is kept when one is divided.
    static double angleOf(const Jug& jug) { return 2 * std::atan2(jug.mouth.width() / 2, jug.length()); }

    Sewn sewn(SizeNumber size) const
    {
        const Shape shape = piece->shape(size);
        Sewn result{outline(piece, size).area(), outline(piece, size).length(), 0};
        for (const auto& dart : piece->contents().featuresOf<ContourDartFeature>()) {
            const Jug jug = dart->jug(shape);
            Chain intake = shape.chain(dart->mouth());
            // Has to come before the second side is appended: the chain is still the mouth alone,
            // and the side is no part of the outer edge.
            result.edgeLength -= intake.length();
            intake.append(jug.secondSide());
            // Mouth and second side together run round the dart, so this is the cloth that sewing
            // folds away.
            result.area -= intake.area();
            result.dartAngle += angleOf(jug);
            expectEdgeRunsTrue(shape, dart->mouth(), jug);
        }
        return result;
    }

    /// A waist dart, 4 wide, to the graded hole at (12, 30).
    void addWithDart(const PiecePointer& bodice)
    {
        piece = add(bodice);
        use("dart").answer().click({10, 0}).click({14, 0}).click({12, 30});
        // Recorded with the dart already in place, because the tests compare a moved dart with the
        // first one, not with the plain piece.
        for (const SizeNumber size : sizes())
            before[size.value] = sewn(size);
    }

    void expectSameGarment() const
    {
        for (const SizeNumber size : sizes()) {
            const Sewn now = sewn(size);
            EXPECT_NEAR(now.area, before.at(size.value).area, 1e-6);
            EXPECT_NEAR(now.edgeLength, before.at(size.value).edgeLength, 1e-6);
            EXPECT_NEAR(now.dartAngle, before.at(size.value).dartAngle, 1e-9);
        }
    }

    PiecePointer piece;
    std::map<int, Sewn> before;
    // Half way up the leg from (10, 0) to (12, 30). That leg stays where it is when the other side
    // swings, so the point still picks the dart after a first pivot.
    const Point2D onDart{11, 15};
};

TEST_F(DartSwing, PivotingHalfIntoTheArmholeKeepsTheGarment)
{
    addWithDart(gradedBodice());
    const Chain edge = outline(piece, baseSize);
    // The armhole is curved, so the click is first brought onto the outline, at the point nearest
    // to (24, 39).
    use("dpivot").answer({{"editPercent", "50"}}).click(onDart).click(edge.pointAt(edge.nearest({24, 39})));

    for (const SizeNumber size : sizes()) {
        ASSERT_THAT(jugs(piece, size), SizeIs(2));
        EXPECT_NEAR(jugs(piece, size)[0].mouth.width(), 2, 1e-6);
        EXPECT_THAT(jugs(piece, size)[1].end.first, isAt(jugs(piece, size)[0].end.first));
        EXPECT_THAT(outlinePoints(piece, size).front(), isAt({0, 0})) << "the centre front stays";
    }
    expectSameGarment();
    expectUndoRestoresDocument();
}

TEST_F(DartSwing, PivotingMoreThanTheWidthClosesTheDartAndTakesAlongWhatLiesBetween)
{
    addWithDart(withInternalLine(withInternalLine(gradedBodice(), {{{20, 5}}, {{25, 5}}}), {{{5, 5}}, {{5, 45}}}));
    use("dpivot").answerWith([](QDialog& dialog) {
        // 101 percent is refused and the dialog stays open for another try. A value of 100 is far
        // above the width of 4 but passes, and moves no more than the dart has. Filling editValue
        // also switches the choice to checkValue.
        fill(dialog, {{"editPercent", "101"}});
        EXPECT_FALSE(pressOk(dialog));
        fill(dialog, {{"editPercent", ""}, {"editValue", "100"}});
        EXPECT_TRUE(child<QAbstractButton>(dialog, "checkValue").isChecked());
    });
    user().click(onDart).click({30, 25});

    ASSERT_THAT(jugs(piece, baseSize), SizeIs(1));
    EXPECT_THAT(piece->base().marks, SizeIs(2)) << "the hole and one apex";
    // The dart's whole angle, negative because closing takes its right end clockwise about (12,
    // 30), from (14, 0) to (10, 0). The line at (20, 5) lies between the dart and the click and
    // turns along; the one at x = 5 does not.
    const double turn = -toDegrees(2 * std::atan(2.0 / 30));
    EXPECT_THAT(internalLines(piece, baseSize)[0].start(), isAt(Point2D(20, 5).rotated(turn, {12, 30})));
    EXPECT_THAT(internalLines(piece, baseSize)[1].start(), isAt({5, 5}));
    // Where the old mouth closed, its two ends meet; no sliver of an edge may remain there.
    for (const Bezier& edge : outline(piece, baseSize).edges)
        EXPECT_GT(edge.length(), 0.1);
    expectSameGarment();
    expectUndoRestoresDocument();
}

TEST_F(DartSwing, PivotsTheOtherWayRoundToACorner)
{
    addWithDart(gradedBodice());
    // 4 is the whole width, so one dart is left. The corner is on the centre front, so that side
    // turns this time.
    use("dpivot").answer({{"editValue", "4"}}).click(onDart).click({0, 52});
    EXPECT_TRUE(pointAt(piece, {30, 35})) << "the side stays";
    EXPECT_THAT(jugs(piece, baseSize), SizeIs(1));
    expectSameGarment();
}

TEST_F(DartSwing, WithoutItsGradingThePivotIsOnePointForAllSizes)
{
    addWithDart(gradedBodice());
    // With its grading kept, the apex would follow the hole by (0.4, 0.5) for each size step.
    use("dpivot").answer({{"editPercent", "100"}, {"checkKeepGrading", false}}).click(onDart).click({30, 25});
    for (const SizeNumber size : sizes())
        EXPECT_THAT(jugs(piece, size).at(0).end.first, isAt({12, 30}));
}

TEST_F(DartSwing, ASewLineIsSwungWithTheOutline)
{
    addWithDart(withSewLine(gradedRectangle()));
    use("dpivot").answer({{"editPercent", "100"}}).click(onDart).click({40, 30});
    for (const SizeNumber size : sizes()) {
        const Shape shape = piece->shape(size);
        const Path& sewLine = *shape.pathsOf(Path::Role::SewLine).at(0);
        EXPECT_THAT(sewLine.vertices, SizeIs(7)) << "one where the dart was, and two where it is";
        for (const Vertex& vertex : sewLine.vertices)
            EXPECT_NEAR(outline(piece, size).distanceFrom(vertex.position), 1, 0.01);
    }
}

TEST_F(DartSwing, AllowancesOutliveTheDartAndCarryTheNotchesOfTheNewOne)
{
    addWithDart(gradedBodice());
    use("seam");
    // The dart parts the hem, so it is clicked on either side of the mouth, at x = 5 and x = 20.
    for (const Point2D edge : {Point2D(5, 0), Point2D(20, 0), Point2D(30, 20)})
        user().answer({{"editValue1", "1"}}).click(edge);
    use("dpivot").answer({{"editPercent", "100"}}).click(onDart).click({30, 30});

    for (const SizeNumber size : sizes()) {
        const Shape shape = piece->shape(size);
        const Chain cutLine = cutLineOf(piece->contents(), shape, *shape.outline()).chain;
        const Chain edge = outline(piece, size);
        // Measured along the outline from (0, 0), 5 and 20 lie on either side of the closed mouth
        // at 10, so both parts of the hem must have kept their allowance.
        EXPECT_NEAR(cutLine.distanceFrom(edge.pointAt(5.0)), 1, 0.01);
        EXPECT_NEAR(cutLine.distanceFrom(edge.pointAt(20.0)), 1, 0.01);
        EXPECT_NEAR(cutLine.distanceFrom({0, 20}), 0, 0.01) << "the centre front had none";

        const Jug jug = jugs(piece, size).at(0);
        for (const Point2D legEnd : {jug.mouth.first, jug.mouth.second}) {
            // A notch belongs where the leg, drawn on straight from the apex, meets the cut line,
            // so it must lie on both.
            EXPECT_TRUE(std::ranges::any_of(positionsOf(drawing(piece, size).notches), [&](Point2D notch) {
                return cutLine.distanceFrom(notch) < 1e-6 &&
                       std::abs(Line2D(jug.end.first, legEnd).signedDistance(notch)) < 1e-6;
            }));
        }
    }
}

TEST_F(DartSwing, APivotThatMakesNoSenseChangesNothing)
{
    addWithDart(gradedBodice());
    // This dart stands in the way from the apex (12, 30) to (30, 2): at x = 24 the straight line
    // is at about y = 11.3, and the dart spans 10.6 to 11.4.
    use("dart").answer().click({30, 10}).click({30, 12}).click({20, 11});
    use("dpivot").click({5, 20}).click({30, 25});
    // Inside the piece, in the dart's own mouth, and behind the other dart.
    user().click(onDart).click({5, 20}).click({10, 0}).click({30, 2});
    user().answer().click({30, 25});
    user().cancel().click(onDart).click({30, 25});
    expectNoChange();
}

TEST_F(DartSwing, TransfersIntoAnotherDartUntilNothingIsLeft)
{
    addWithDart(gradedBodice());
    // There is no other dart yet that could take the width.
    use("dtranfert").click(onDart).click({5, 20});
    expectNoChange();
    // A quarter of 4 goes to the side and 3 stays, so the transfer of 1 that follows leaves 2.
    use("dpivot").answer({{"editPercent", "25"}}).click(onDart).click({30, 25});

    use("dtranfert").answer({{"editValue", "1"}}).click(onDart);
    for (const SizeNumber size : sizes())
        EXPECT_NEAR(jugs(piece, size).at(0).mouth.width(), 2, 1e-6);
    expectSameGarment();
    expectUndoRestoresDocument();

    // Read from the jug, since the side dart lies where the swing has put it.
    const Point2D onSideDart = jugs(piece, baseSize).at(1).rowAt(5).middle();
    // More than the side dart holds: it gives back what it has and is gone, the first dart is 4
    // wide again and the corner returns to (30, 0).
    use("dtranfert").answer({{"editValue", "100"}}).click(onSideDart);
    ASSERT_THAT(jugs(piece, baseSize), SizeIs(1));
    EXPECT_NEAR(jugs(piece, baseSize)[0].mouth.width(), 4, 1e-6);
    EXPECT_TRUE(pointAt(piece, {30, 0}));
    expectSameGarment();
}

TEST_F(DartSwing, TransfersIntoASlashFromTheApex)
{
    // The slash ends on the hole that is the dart's apex and is graded like it, so the two meet in
    // every size. The click at (14, 44) is its middle.
    addWithDart(withInternalLine(gradedBodice(), {{{16, 58}, {0.35, 1}}, {{12, 30}, {0.4, 0.5}}}));
    use("dtranfert").answer({{"editPercent", "50"}}).click({14, 44});

    EXPECT_THAT(internalLines(piece, baseSize), IsEmpty());
    for (const SizeNumber size : sizes()) {
        const Jug::Row mouth = jugs(piece, size).at(1).mouth;
        const Point2D slashEnd = Point2D(16, 58) + Point2D(0.35, 1) * stepOf(size);
        // One edge of the slash stays and the other swings away; either may be the one that stays.
        EXPECT_NEAR(std::min(mouth.first.distance(slashEnd), mouth.second.distance(slashEnd)), 0, 1e-6);
    }
    expectSameGarment();
    expectUndoRestoresDocument();
}

TEST_F(DartSwing, AReflectedDartIsOneOfItsOwnAndKeepsItsMarksWhenThePieceIsSplit)
{
    addWithDart(gradedBodice());
    use("miror").click({0, 20});
    const auto darts = piece->contents().featuresOf<ContourDartFeature>();
    ASSERT_THAT(darts, SizeIs(2));
    for (const SizeNumber size : sizes()) {
        const Line2D fold = Line2D::yAxis();
        const std::vector<Jug> both = jugs(piece, size);
        EXPECT_THAT(both[1].mouth.first, isAt(fold.reflect(both[0].mouth.first), 1e-6));
        EXPECT_THAT(both[1].end.first, isAt(fold.reflect(both[0].end.first), 1e-6));
        expectEdgeRunsTrue(piece->shape(size), darts[1]->mouth(), both[1]);
    }
    const std::vector<Point2D> holesBefore = holes(piece);
    const std::vector<Point2D> notchesBefore = notches(piece);
    ASSERT_THAT(holesBefore, SizeIs(2));

    // The line crosses the fold, so the split has to cut both halves. The contents are replaced in
    // the same piece, which is why the pointer can be used on, and after the split it holds the
    // part with the darts.
    document()->setContents(piece, withInternalLine(piece, {{{-30, 48}}, {{30, 48}}})->sharedContents());
    use("split").click({10, 48});
    ASSERT_EQ(document()->pieces().size(), 2);
    EXPECT_THAT(holes(piece), areAt(holesBefore));
    EXPECT_THAT(notches(piece), areAt(notchesBefore));
}

} // namespace
} // namespace OrvelSystem::Testing
