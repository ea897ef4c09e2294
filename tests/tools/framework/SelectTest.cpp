/*
 * Exercises the select tool on two pieces that lie side by side: choosing by click and by
 * rectangle, and dragging pieces, edges and points. Selections are read from the pieces
 * themselves, positions from the outline of each size. Drags are checked in the sizes of the nest
 * because a move in the base size must carry the grading along, and they must come back with undo.
 * Changing the selection alone must leave the document unchanged.
 */
#include "garmentry/scene/TextIconItem.h"
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <QRubberBand>
#include <QSignalSpy>

namespace OrvelSystem::Testing {
namespace {

using namespace testing;

// The rectangle spans (0, 0) to (40, 60) in the base size. The bodice is shifted by 50, so its
// corner (30, 0) is found at (80, 0).
class Select : public ToolTest
{
protected:
    const std::shared_ptr<Piece> left = add(gradedRectangle(40, 60));
    const std::shared_ptr<Piece> right = add(gradedBodice({50, 0}));
};

TEST_F(Select, ClicksChooseToggleAndClear)
{
    use("select").click({10, 0});
    EXPECT_THAT(left->selected().parts, ElementsAre(left->base().outline()->vertices[0].edge));
    user().click({60, 0}, Qt::Key_Shift).click({80, 35}, Qt::Key_Shift);
    EXPECT_THAT(left->selected().parts, SizeIs(1));
    EXPECT_THAT(right->selected().parts, SizeIs(2));

    // The spy starts after the first clicks, so it counts only the signal of the next one,
    // although that click clears a whole piece's selection.
    const QSignalSpy announced(&scene(), &QGraphicsScene::selectionChanged);
    user().click({60, 0});
    EXPECT_TRUE(left->selected().isEmpty());
    EXPECT_THAT(right->selected().parts, SizeIs(2)) << "what is selected is a handle for the rest of its piece";
    EXPECT_EQ(announced.size(), 1);

    user().click({60, 0}, Qt::Key_Shift);
    EXPECT_THAT(right->selected().parts, SizeIs(1));
    // Alt takes the whole piece. The plain click then hits an edge that is already selected, and
    // the Shift click hits blank space, so neither may reduce the selection.
    user().click({10, 0}, Qt::Key_Alt).click({40, 20}).click({-9, -9}, Qt::Key_Shift);
    EXPECT_TRUE(left->isPieceAllSelected());
    user().click({-9, -9}, Qt::RightButton);
    EXPECT_TRUE(left->isPieceAllSelected());
    user().click({-9, -9});
    EXPECT_TRUE(scene().currentSelection()->isEmpty());
    expectNoChange();
}

TEST_F(Select, ARectangleTakesWhatItHolds)
{
    use("select").drag({45, 70}, {-5, -5});
    EXPECT_TRUE(left->isPieceAllSelected());
    // The rectangle encloses the corner (80, 0) but only parts of the two edges that meet there,
    // so just the point is taken. Shift adds it to what was selected; the same drag without Shift
    // replaces the selection.
    user().hold(Qt::Key_Shift).drag({85, -5}, {75, 5}).letGo(Qt::Key_Shift);
    EXPECT_TRUE(left->isPieceAllSelected());
    EXPECT_THAT(right->selected().parts, ElementsAre(pointAt(right, {80, 0})));
    user().drag({85, -5}, {75, 5});
    EXPECT_TRUE(left->selected().isEmpty());
    EXPECT_EQ(view().findChild<QRubberBand*>(), nullptr);
}

TEST_F(Select, DragsAPieceInWholeGridSteps)
{
    DocumentView::settings().snapToGrid = true;
    use("select").press({10, 10}).move({11, 11}).move({12.4, 13.6});
    // The way is (2.4, 3.6), rounded to (2, 4). It is the distance that is rounded, not the
    // position of a point.
    EXPECT_EQ(readOut(InfoField::DeltaX), 2);
    EXPECT_EQ(readOut(InfoField::DeltaY), 4);
    user().release({12.4, 13.6});

    for (const SizeNumber size : sizes()) {
        const std::vector<Point2D> before = outlinePoints(gradedRectangle(40, 60), size);
        const std::vector<Point2D> now = outlinePoints(left, size);
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_THAT(now[i], isAt(before[i].translated(2, 4)));
    }
    EXPECT_EQ(GetInfoBox()->text(), "");
    expectUndoRestoresDocument();
}

TEST_F(Select, DragsAnEdgeAndShiftStraightensTheWayAtOnce)
{
    use("select").press({40, 20}).move({43, 24}).move({52, 23.5}).hold(Qt::Key_Shift);
    // The way from the press is (12, 3.5), whose length is 12.5. Shift turns it onto the x axis
    // and keeps that length, so 40 becomes 52.5, with no mouse move after the key.
    EXPECT_THAT(left->base().outline()->vertices[1].position, isAt({52.5, 0}));
    user().release({52, 23.5}).letGo(Qt::Key_Shift);

    for (const SizeNumber size : sizes()) {
        const double x = 52.5 + stepOf(size);
        const double y = 60 + 2 * stepOf(size);
        EXPECT_THAT(outlinePoints(left, size), ElementsAre(isAt({0, 0}), isAt({x, 0}), isAt({x, y}), isAt({0, y})));
    }
    expectUndoRestoresDocument();
}

TEST_F(Select, DraggingTheEndOfACurveLeavesNoKinkInIt)
{
    const auto bodice = add(gradedBodice());
    use("select").drag({24, 56}, {28, 58});
    EXPECT_TRUE(pointAt(bodice, {28, 58}));
    for (const SizeNumber size : sizes())
        EXPECT_NEAR(bodice->shape(size).outline()->turnAt(3), gradedBodice()->shape(size).outline()->turnAt(3), 1e-9);
}

TEST_F(Select, LeavesNoTraceOfADragThatIsStoppedTinyUndoneOrLocked)
{
    use("select").press({10, 10}).move({20, 20});
    // The piece follows the mouse before the release, so stop() has something to take back. The
    // release after it must do nothing.
    EXPECT_THAT(left->base().outline()->vertices[0].position, isAt({10, 10}));
    user().tool().stop();
    user().release({20, 20}).drag({10, 10}, {10.1, 10.1});

    DocumentView::settings().snapToGrid = true;
    // Goes out a long way and returns to 0.4 from the start, which rounds to no grid step at all.
    user().press({10, 10}).move({20, 20}).move({10.4, 10}).release({10.4, 10});

    ViewFilter locked;
    locked.setVisible(ViewFilter::Locked, true);
    scene().setFilter(locked);
    user().press({10, 10}).move({20, 20});
    // With Locked set in the filter, the box still reads the way of the drag, but the release
    // changes nothing.
    EXPECT_EQ(readOut(InfoField::DeltaX), 10);
    user().release({20, 20});
    expectNoChange();
}

TEST_F(Select, ATextIconTakesThePress)
{
    // The parent item owns the icon, so the raw pointer needs no delete.
    auto* icon = new TextIconItem("Quantity: 2", scene().itemOf(left));
    icon->setPos(20, 30);
    use("select").press({19.6, 30.4});
    EXPECT_TRUE(icon->isPressed());
    user().release({19.6, 30.4});
    EXPECT_FALSE(icon->isPressed());
    // The icon lies inside the rectangle, and the press on it must not reach the piece below.
    EXPECT_TRUE(left->selected().isEmpty());
}

} // namespace
} // namespace OrvelSystem::Testing
