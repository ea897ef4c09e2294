/*
 * Checks how the scorner tool shapes the cut line where two allowances meet, or where one ends at
 * a bare side. Most tests lay out panels, give them allowances, pick a finish in the dialog and
 * compare the cut line's corner points with coordinates worked out by hand. Those coordinates are
 * relative to the panel's corner, which is what lets one list serve all sizes. The viewer tests
 * edit finished corners, alone or several at once, and the last test clicks places where the tool
 * has nothing to do.
 */
#include "garmentry/commands/features/SeamCorner.h"
#include "FinishingTest.h"
#include "garmentry/geometry/Loops.h"

namespace OrvelSystem::Testing {
namespace {

using testing::ElementsAre;

class SeamCornerTool : public FinishingTest
{
protected:
    struct Case {
        // The name of the first field also labels the case in a failure message.
        Fields answer;
        /// Of the cut line, seen from the corner, from the hem round to the side.
        std::vector<Point2D> points;
    };

    /// Its hem (side 1) arrives at the corner along the x axis, and its side leaves it in that direction. The corner
    /// moves by 1 in x from size to size.
    PiecePointer addPanel(Point2D corner, Point2D side)
    {
        // Corner and top are graded alike, so the side keeps its slope and the corner its angle in
        // all sizes.
        const Point2D top = corner + side * 15;
        return add(
            gradedPolygon({{corner.translated(-18, 0)}, {corner, {1, 0}}, {top, {1, 0}}, {{corner.x - 18, top.y}}}));
    }

    /// The cut line has a corner at each of the points and none between them.
    void expectCorner(const PiecePointer& piece, Point2D corner, const std::vector<Point2D>& points) const
    {
        for (const SizeNumber size : sizes()) {
            // Moving the origin along with the grading makes the expected points the same for each
            // size.
            const Point2D origin = corner.translated(stepOf(size), 0);
            const Path cut = Path::along(cutLine(piece, size).chain, Path::Role::Outline, true);
            std::vector<testing::Matcher<Point2D>> expected;
            for (const Point2D point : points)
                expected.push_back(isAt(point, 1e-6));
            std::vector<Point2D> found;
            for (std::size_t i = 0; i < cut.vertices.size(); ++i) {
                // Vertices without a turn are joints in a straight line and are skipped. The
                // radius of 6 keeps out the other corners of the panel, which are at least 15 away
                // in the base size.
                if (std::abs(cut.turnAt(i)) > 1e-3 && cut.vertices[i].position.distance(origin) < 6)
                    found.push_back(cut.vertices[i].position - origin);
            }
            EXPECT_THAT(found, testing::ElementsAreArray(expected));
            EXPECT_FALSE(crossesItself(cut.chain()));
        }
    }

    /// Lays a panel for each case side by side, with a hem of 2 and 1 elsewhere.
    void expectFinishes(Point2D side, const std::vector<Case>& cases)
    {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].answer.front().name.toStdString());
            // Three panels to a row, 36 apart, with rows 20 apart: a panel is at most 27 wide and
            // 12 tall, so neighbours do not touch.
            const auto [row, column] = std::div(static_cast<int>(i), 3);
            const Point2D corner(column * 36, row * -20);
            const auto piece = addPanel(corner, side);
            giveAllowance(corner.translated(-14, 5), 1);
            // The hem comes second, because the allowance for the whole panel would otherwise
            // overwrite its 2 with 1.
            giveAllowance(corner.translated(-10, 0), 2);
            use("scorner").answer(cases[i].answer).click(corner);
            expectCorner(piece, corner, cases[i].points);
            // Both lists begin with checkStandard, the finish that a new corner has anyway, so the
            // first case makes no change to undo.
            if (i > 0)
                expectUndoRestoresDocument();
        }
    }
};

// The side's cut line is 4x + 3y = 5.
TEST_F(SeamCornerTool, FinishesASharpCornerInEveryWayAndSize)
{
    const double root5 = std::sqrt(5.0);
    // The standard tip is where y = -2 meets 4x + 3y = 5, at x = 2.75. For a hem on side 1 the
    // side's cut line is reflected in the x axis to 4x - 3y = 5, which gives -0.25 at y = -2 and
    // 1.25 on the axis.
    expectFinishes({-0.6, 0.8},
                   {{{{"checkStandard", true}}, {{2.75, -2}}},
                    {{{"checkHemSide1", true}}, {{-0.25, -2}, {1.25, 0}}},
                    {{{"checkHemSide2", true}}, {{1.5, -2}, {1.85, -0.8}}},
                    {{{"check90Side1", true}}, {{1.25, -2}, {1.25, 0}}},
                    {{{"check90Side2", true}}, {{1.5, -2}, {2.3, -1.4}}},
                    {{{"check90Both", true}}, {{1.25, -2}, {1.25, 0}}},
                    {{{"checkCutNotches", true}}, {{1.5, -2}, {1.25, 0}}},
                    // Both cut along 2x - y = c, square to the bisector: c is 1 times root 5, and 7.5 less 2.
                    {{{"editCutDistance", "1"}}, {{(root5 - 2) / 2, -2}, {0.5 + 0.3 * root5, 1 - 0.4 * root5}}},
                    {{{"editCutBias", "1"}}, {{1.75, -2}, {2.15, -1.2}}}});
}

// The side's cut line is 4x - 3y = 5.
TEST_F(SeamCornerTool, FinishesABluntCornerInEveryWayAndSize)
{
    const double root5 = std::sqrt(5.0);
    // Here the slanting cuts follow x - 2y = c. The cut distance is measured from the panel's
    // corner, so c is root 5; the cut bias goes back 1 along each cut line from the tip at (-0.25,
    // -2), so c is 2.75.
    expectFinishes({0.6, 0.8},
                   {{{{"checkStandard", true}}, {{-0.25, -2}}},
                    {{{"checkHemSide1", true}}, {{2.75, -2}, {1.25, 0}}},
                    {{{"checkHemSide2", true}}, {{-1.5, -2}, {-1.15, -3.2}}},
                    {{{"check90Side1", true}}, {{1.25, -2}, {1.25, 0}}},
                    {{{"check90Side2", true}}, {{-1.5, -2}, {-0.7, -2.6}}},
                    {{{"check90Both", true}}, {{-1.5, -2}, {-0.7, -2.6}, {-0.25, -2}, {1.25, -2}, {1.25, 0}}},
                    {{{"checkCutNotches", true}}, {{-1.5, -2}, {1.25, 0}}},
                    {{{"editCutDistance", "1"}}, {{root5 - 4, -2}, {2 - 0.6 * root5, 1 - 0.8 * root5}}},
                    {{{"editCutBias", "1"}}, {{-1.25, -2}, {0.35, -1.2}}}});
}

TEST_F(SeamCornerTool, SquaresBothSidesOfAPointWithEqualAllowances)
{
    const auto piece = addPanel({}, {-0.6, 0.8});
    giveAllowance({-14, 5}, 1);
    use("scorner").answer({{"check90Both", true}}).click({0, 0});
    // Side 1 is squared along x = 1.25. Side 2 is squared from (0.75, -1), where the sewn side
    // carried on meets the hem's cut line, to (1.55, -0.4). The two cross at (1.25, -0.625).
    expectCorner(piece, {}, {{1.25, -1}, {1.25, -0.625}, {1.55, -0.4}});
}

TEST_F(SeamCornerTool, AHemMirrorsACurvedSide)
{
    const auto piece = add(gradedBodice());
    giveAllowance({15, 15}, 1);
    giveAllowance({16, 58}, 3);
    use("scorner").answer({{"checkHemSide1", true}}).click({8, 60});

    for (const SizeNumber size : sizes()) {
        // Edge 4 is the shoulder, which carries the hem of 3, and edge 5 is the neck curve that
        // follows it.
        const Bezier shoulder = outline(piece, size).edges[4];
        const Chain neck{{outline(piece, size).edges[5]}};
        const Line2D fold(shoulder.start, shoulder.end);
        const Chain cut = cutLine(piece, size).chain;
        int onHemEnd = 0;
        for (const Point2D point : cut.flattened()) {
            const double depth = fold.signedDistance(point);
            // Picks the points near the neck that lie between the fold and the hem's own cut line,
            // leaving out that line at depth 3.
            if (point.distance(shoulder.end) < 4 && depth > 0 && depth < 2.99) {
                // Folded back over the shoulder, the end of the hem must match the neck's
                // allowance of 1.
                EXPECT_NEAR(neck.distanceFrom(fold.reflect(point)), 1, 0.01);
                ++onHemEnd;
            }
        }
        // More than two points show that the end follows the curve, and that the loop had
        // something to measure.
        EXPECT_GT(onHemEnd, 2);
    }
}

TEST_F(SeamCornerTool, OpensFromTheCutLineWithItsSidesNumberedEvenWhenThePathIsReversed)
{
    const auto piece = add(gradedRectangle(40, 60));
    giveAllowance({20, 30}, 1);
    // The click is on the tip of the cut line, not on the sewn corner at (40, 0).
    use("scorner").answer({{"editCutBias", "0.5"}}).click({41, -1});

    PieceContents reversed = piece->contents();
    reversed.base.outline()->reverse();
    document()->setContents(piece, std::make_shared<const PieceContents>(reversed));
    use("scorner")
        .answerWith([&](QDialog& dialog) {
            // The hem's side is still number 1, although the reversed path now arrives at the
            // corner from the other side.
            EXPECT_THAT(user().numberedPoints(), ElementsAre(isAt({39.5, 0}), isAt({40, 0.5})));
            EXPECT_EQ(stateOf(dialog, "checkCutBias"), Qt::Checked);
            EXPECT_EQ(shownText(dialog, "editCutBias"), "0.5");
            fill(dialog, {{"editCutDistance", ""}, {"checkCutDistance", true}});
            // The chosen type has no value, so the dialog is refused. Choosing the bias again
            // restores what the corner had, and nothing changes.
            EXPECT_FALSE(pressOk(dialog));
            fill(dialog, {{"checkCutBias", true}});
        })
        .click({40, 0});
    expectNoChange();
}

TEST_F(SeamCornerTool, ViewerChangesMixedCornersOnlyWhenATypeIsChosen)
{
    const auto piece = add(gradedRectangle(40, 60));
    giveAllowance({20, 30}, 1);
    use("scorner").answer({{"editCutBias", "0.5"}}).click({0, 0});

    use("scorner").answerWith([&](QDialog& dialog) {
        EXPECT_EQ(stateOf(dialog, "checkStandard"), Qt::PartiallyChecked);
        EXPECT_EQ(stateOf(dialog, "checkCutBias"), Qt::PartiallyChecked);
        // Only one of the two corners has a bias, so there is no common value to show.
        EXPECT_EQ(shownText(dialog, "editCutBias"), "");
        EXPECT_EQ(user().numberedPoints().size(), 4U);
    });
    inspect({{0, 0}, {40, 0}});
    expectNoChange();

    user().answer({{"checkCutNotches", true}});
    inspect({{0, 0}, {40, 0}});
    // The cut line encloses 42 by 62, and each of the two corners loses half of its 1 by 1 square.
    EXPECT_NEAR(cutLine(piece).chain.area(), 42 * 62 - 2 * 0.5, 1e-6);
    expectUndoRestoresDocument();

    user().cancel();
    // Without a view as parent no dialog can be shown, and the call leaves a message in the log.
    ObjectInfo::ofSelection(document()).show();
    EXPECT_THAT(said.log, testing::Contains("DocumentView is expected as parent"));
}

TEST_F(SeamCornerTool, ViewerFinishesTheEndOfAnAllowance)
{
    const auto piece = addPanel({}, {-0.6, 0.8});
    giveAllowance({-10, 0}, 2);
    // The side is bare, so the hem's cut line runs on to the line of the side itself, 4x + 3y = 0,
    // and meets it at x = 1.5.
    expectCorner(piece, {}, {{1.5, -2}});

    // checkExtension has the points that the corner began with, so it comes after the other
    // finishes, when there is again something to change.
    for (const Case& end : std::vector<Case>{{{{"check90", true}}, {{0, -2}, {0, 0}}},
                                             {{{"checkHem", true}}, {{-1.5, -2}, {0, 0}}},
                                             {{{"checkExtension", true}}, {{1.5, -2}}}}) {
        use("scorner").answer(end.answer);
        inspect({{0, 0}});
        expectCorner(piece, {}, end.points);
        expectUndoRestoresDocument();
    }
}

TEST_F(SeamCornerTool, IgnoresWhatIsNoCornerBetweenTwoAllowances)
{
    add(gradedPolygon({{{0, 0}}, {{40, 0}}, {{40, 20}}, {{20, 20}}, {{20, 40}}, {{0, 40}}}));
    // The corner at (20, 20) does lie between two allowances, but it turns inwards. The others
    // among the clicked corners have at least one bare side.
    for (const Point2D side : {Point2D(20, 0), Point2D(30, 20), Point2D(20, 30)})
        giveAllowance(side, 1);
    use("scorner");
    for (const Point2D place : std::vector<Point2D>{{0, 0}, {0, 40}, {20, 20}, {20, 0}, {20, -1}, {10, 10}, {-9, 9}})
        user().click(place);
    expectNoChange();
}

} // namespace
} // namespace OrvelSystem::Testing
