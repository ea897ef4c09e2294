/*
 * Draws rectangles, ellipses, circles and polygons by mouse and by dialog, then checks their size
 * and where they end up. A shape can become a piece of its own or internal lines of an existing
 * piece, depending on where it starts, whether it fits the outline, the dialog's boxes and the
 * selection. Internal lines are checked in every size, since they may follow the grading of the
 * point they start from. The polygon tests also cover grid snapping and undo between clicks.
 */
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <QCheckBox>

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

class Shapes : public ToolTest
{
protected:
    // Reads the last path of the last piece in the base size, so the document must hold a piece,
    // and a shape put into an earlier piece is not seen here.
    Chain newest() const { return document()->pieces().back()->base().paths.back().chain(); }

    // The left top corner and the centre together fix both extents, so no other corner needs
    // checking.
    static void expectBounds(const Chain& chain, const Rectangle& expected)
    {
        EXPECT_THAT(chain.bounds().leftTop(), isAt(expected.leftTop()));
        EXPECT_THAT(chain.bounds().center(), isAt(expected.center()));
    }
};

} // namespace

TEST_F(Shapes, AreDraggedByTheirBox)
{
    // Every drag goes from (0, 0) to (3, -4). With Key_A the rectangle spans the two points while
    // the ellipse and circle are centred on the first; Control swaps the two ways. Shift evens the
    // sides to the longer measure, so the rectangle becomes 4 by 4 and the ellipse reaches 4 each
    // way.
    const struct {
        const char* tool;
        Qt::Key key;
        Rectangle box;
    } cases[] = {
        {"rect", Qt::Key_A, {0, 3, -4, 0}},          {"rect", Qt::Key_Shift, {0, 4, -4, 0}},
        {"rect", Qt::Key_Control, {-3, 3, -4, 4}},   {"ellipse", Qt::Key_A, {-3, 3, -4, 4}},
        {"ellipse", Qt::Key_Control, {0, 3, -4, 0}}, {"ellipse", Qt::Key_Shift, {-4, 4, -4, 4}},
        {"circle", Qt::Key_A, {-4, 4, -4, 4}},       {"circle", Qt::Key_Control, {0, 4, -4, 0}},
    };
    for (const auto& [tool, key, box] : cases) {
        SCOPED_TRACE(tool);
        // The key goes down after the move and comes up after the release, so the shape has to
        // react to a key pressed while it is being drawn.
        use(tool).click({0, 0}).move({3, -4}).hold(key).press({3, -4}).release({3, -4}).letGo(key);
        expectBounds(newest(), box);
        expectUndoRestoresDocument();
        undoStack().undo();
    }

    // A box without height has no area and makes no piece.
    use("rect").drag({0, 0}, {5, 0});
    expectNoChange();
    EXPECT_EQ(said.help.first(), "Use Ctrl and/or Shift key to control rectangle's position and shape");
    EXPECT_EQ(said.shownHelp, "") << "the hint outlives the drag";
}

TEST_F(Shapes, AreDrawnByTheirMeasures)
{
    use("circle").answer({{"editCircumference", "100"}}).click({0, 0}, Qt::Key_Alt);
    EXPECT_NEAR(newest().length(), 100, 0.05);
    use("circle").answer({{"editDiameter", "10"}, {"checkPieces", true}}).click({50, 0}, Qt::Key_Alt);
    expectBounds(newest(), {45, 55, -5, 5});
    // With checkHalf the measures are half axes. Turned by 90 degrees, the width of 10 runs up and
    // down and the height of 4 to the sides, giving 70 - 4 = 66 to 74.
    use("ellipse")
        .answer({{"checkHalf", true}, {"editWidth", "10"}, {"editHeight", "4"}, {"editAngle", "90"}})
        .click({70, 0}, Qt::Key_Alt);
    expectBounds(newest(), {66, 74, -10, 10});
    // The sign gives the direction: a width of -6 goes left from 90 to 84.
    use("rect").answer({{"editWidth", "-6"}, {"editHeight", "2"}}).click({90, 0}, Qt::Key_Alt);
    expectBounds(newest(), {84, 90, 0, 2});
    EXPECT_EQ(document()->pieces().size(), 4);
}

TEST_F(Shapes, AsInternalLinesFollowThePointThatTheyStartFrom)
{
    const auto piece = add(gradedBodice());
    use("circle").answer({{"editRadius", "2"}, {"checkInternal", true}}).click({12, 30}, Qt::Key_Alt);
    expectUndoRestoresDocument();
    use("rect")
        .answerWith([](QDialog& dialog) {
            // The two boxes exclude each other: ticking checkInternal clears checkPieces, and
            // clearing it ticks checkPieces again. The last fill returns to internal lines, which
            // the checks below need.
            fill(dialog, {{"editWidth", "-10"}, {"editHeight", "5"}, {"checkPieces", true}, {"checkInternal", true}});
            EXPECT_FALSE(child<QCheckBox>(dialog, "checkPieces").isChecked());
            fill(dialog, {{"checkInternal", false}});
            EXPECT_TRUE(child<QCheckBox>(dialog, "checkPieces").isChecked());
            fill(dialog, {{"checkInternal", true}});
        })
        .click({30, 0}, Qt::Key_Alt);

    for (const SizeNumber size : sizes()) {
        const double n = stepOf(size);
        // Inside the piece the circle's centre takes a share of the grading, so a step of 1 moves
        // it to (12.4, 30.5). The rectangle starts at the hem's corner and takes that corner's
        // full step without growing wider.
        EXPECT_THAT(internalLines(piece, size).at(0).bounds().center(), isAt({12 + 0.4 * n, 30 + 0.5 * n}));
        expectBounds(internalLines(piece, size).at(1), {20 + n, 30 + n, 0, 5});
    }
    expectUndoRestoresDocument();
}

TEST_F(Shapes, AreDraftedWhereTheyStartOrMadePiecesOrPutIntoTheSelectedPiece)
{
    const auto piece = add(gradedRectangle());
    const Fields box{{"editWidth", "-10"}, {"editHeight", "-5"}};
    const auto with = [&](Fields more) {
        // The copy gets the measures in front, so they are filled in before the extra fields.
        more.insert(more.begin(), box.begin(), box.end());
        return more;
    };

    // Drafted from the top right corner, it goes onto the piece and follows the corner.
    use("rect").answer(box).click({40, 60}, Qt::Key_Alt);
    expectUndoRestoresDocument();
    use("rect").drag({40, 60}, {38, 58});
    expectUndoRestoresDocument();
    // Drafted on blank space, it is a piece of its own.
    use("rect").answer(box).click({80, 60}, Qt::Key_Alt);
    expectUndoRestoresDocument();
    // As a piece, it is one even where it is drawn from a piece.
    use("rect").answer(with({{"checkPieces", true}})).click({40, 60}, Qt::Key_Alt);
    expectUndoRestoresDocument();
    // As internal segments from blank space, it goes into the selected piece, and without one it is refused.
    use("rect").answer(with({{"checkInternal", true}})).click({100, 30}, Qt::Key_Alt);
    expectNoChange();
    EXPECT_EQ(said.shownHelp, "Internal segments need a piece: click in one, or select one");
    use("ellipse")
        .answer({{"editWidth", "4"}, {"editHeight", "2"}, {"checkInternal", true}})
        .click({100, 30}, Qt::Key_Alt);
    expectNoChange();
    EXPECT_EQ(said.shownHelp, "Internal segments need a piece: click in one, or select one");
    selectPiece(piece);
    use("rect").answer(with({{"checkInternal", true}})).click({100, 30}, Qt::Key_Alt);
    expectUndoRestoresDocument();
    EXPECT_EQ(said.shownHelp, "");

    ASSERT_EQ(document()->pieces().size(), 3);
    EXPECT_THAT(document()->pieces()[1]->base().outline()->chain().bounds().leftTop(), isAt({70, 60}));
    EXPECT_THAT(document()->pieces()[2]->base().outline()->chain().bounds().leftTop(), isAt({30, 60}));
    for (const SizeNumber size : sizes()) {
        const double n = stepOf(size);
        const std::vector<Chain> lines = internalLines(piece, size);
        ASSERT_EQ(lines.size(), 3U);
        // The first two boxes start at the corner (40, 60) and move with its step of (n, 2n). The
        // third was clicked off the piece and stays put in every size.
        expectBounds(lines[0], {30 + n, 40 + n, 55 + 2 * n, 60 + 2 * n});
        expectBounds(lines[1], {38 + n, 40 + n, 58 + 2 * n, 60 + 2 * n});
        expectBounds(lines[2], {90, 100, 25, 30});
        EXPECT_THAT(outlinePoints(piece, size), ElementsAreArray(outlinePoints(gradedRectangle(), size)));
    }
}

TEST_F(Shapes, DraggedFromAPieceAreInternalLinesOnlyWhereTheyLieWithinItsOutline)
{
    // The piece spans 0 to 40 by 0 to 60. The first box shares two of its edges and still counts
    // as inside, while the ellipse around x = 38 reaches 43 and does not.
    const struct {
        const char* tool;
        Point2D from;
        Point2D to;
        bool inside;
    } cases[] = {
        {"rect", {40, 60}, {30, 50}, true},     {"rect", {40, 60}, {50, 70}, false},
        {"rect", {40, 0}, {30, -5}, false},     {"rect", {10, 10}, {50, 20}, false},
        {"circle", {20, 30}, {22, 30}, true},   {"circle", {40, 30}, {42, 30}, false},
        {"circle", {0, 0}, {1, 0}, false},      {"ellipse", {20, 30}, {25, 35}, true},
        {"ellipse", {38, 30}, {43, 35}, false},
    };
    for (const auto& [tool, from, to, inside] : cases) {
        SCOPED_TRACE(std::string(tool) + (inside ? " inside" : " outside"));
        // Starting afresh keeps the counts below exact: one piece if the shape went in, two if it
        // stayed out.
        emptyDocument();
        const auto piece = add(gradedRectangle());
        use(tool).drag(from, to);
        EXPECT_EQ(internalLines(piece, sizes()[0]).size(), inside ? 1U : 0U);
        EXPECT_EQ(document()->pieces().size(), inside ? 1 : 2);
        expectUndoRestoresDocument();
    }
}

TEST_F(Shapes, APolygonTakesOneStepForEachCornerOnAGridThroughTheFirst)
{
    DocumentView::settings().snapToGrid = true;
    // The grid passes through (0.3, 0.3), so (2.6, 1.1) snaps to (2.3, 1.3). Clicking there again
    // adds no corner, and Return adds no undo step, which leaves the three steps undone below.
    use("polygon").click({0.3, 0.3}).click({2.6, 1.1}).click({2.6, 1.1}).click({0.1, 5}).tap(Qt::Key_Return);
    EXPECT_THAT(newest().flattened(),
                ElementsAre(isAt({0.3, 0.3}), isAt({2.3, 1.3}), isAt({0.3, 5.3}), isAt({0.3, 0.3})));
    expectUndoRestoresDocument(3);
}

TEST_F(Shapes, APolygonCountsANewGridStepFromItsLastCornerOnTheGrid)
{
    DocumentView::settings().snapToGrid = true;
    use("polygon").click({0.3, 0.3}).click({2.6, 1.1});
    DocumentView::settings().gridSize = 2;
    // From (2.3, 1.3) a step of 2 gives x = 2.3 + 4 and leaves y at 1.3. Counted from the first
    // corner, y would snap to 2.3 instead.
    user().click({6.4, 1.5}).tap(Qt::Key_Return);
    EXPECT_THAT(newest().flattened(),
                ElementsAre(isAt({0.3, 0.3}), isAt({2.3, 1.3}), isAt({6.3, 1.3}), isAt({0.3, 0.3})));
}

TEST_F(Shapes, APolygonThatWasUndoneIsNotContinued)
{
    use("polygon").click({0, 0});
    undoStack().undo();
    // The same tool goes on without being chosen again, so it must drop the undone corner and
    // start a new polygon at (5, 0).
    user().click({5, 0}).click({5, 5});
    ASSERT_EQ(document()->pieces().size(), 1);
    EXPECT_THAT(newest().start(), isAt({5, 0}));
}
