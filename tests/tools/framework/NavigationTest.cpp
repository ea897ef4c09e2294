/*
 * Zooms and pans the view with the zoom and handgrip tools and the wheel, and checks the change of
 * scale after each gesture. zoomed() starts afresh at each call, so a call left out would add its
 * gesture to the next factor.
 */
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace OrvelSystem::Testing {
namespace {

class Navigation : public ToolTest
{
protected:
    /// The factor by which the gestures since the last call have zoomed.
    double zoomed() { return view().getScale().x / std::exchange(m_scale, view().getScale().x); }

private:
    // The scale at the last call, at first that of the new view, which the base class has made by
    // then. Going from 1 to 1.25 and back gives 1.25, then 0.8.
    double m_scale = view().getScale().x;
};

TEST_F(Navigation, ClicksZoomAboutTheirPlace)
{
    const QPoint place = view().mapFromScene(30, 20);
    use("zoom").click({30, 20});
    EXPECT_DOUBLE_EQ(zoomed(), 1.25);
    // The pixel was rounded to whole numbers, hence the tolerance.
    EXPECT_THAT(view().scenePoint(place), isAt({30, 20}, 0.03));
    user().click({30, 20}, Qt::Key_Alt);
    EXPECT_DOUBLE_EQ(zoomed(), 0.8);
    user().doubleClick({0, 0});
    // This is 1.25 to the third power; the right button below gives 0.8 squared.
    EXPECT_DOUBLE_EQ(zoomed(), 1.953125);
    user().doubleClick({0, 0}, Qt::RightButton);
    EXPECT_DOUBLE_EQ(zoomed(), 0.64);

    user().press({0, 0});
    QTest::qSleep(450);
    user().release({0, 0});
    EXPECT_DOUBLE_EQ(zoomed(), 1) << "a long press is no click";
}

TEST_F(Navigation, ARectangleFillsTheViewUnlessItIsASliver)
{
    use("zoom").drag({0, 0}, {50, 0.2});
    EXPECT_DOUBLE_EQ(zoomed(), 1);
    // Drawn backwards, from the upper right to the lower left, the rectangle counts just the same.
    user().drag({100, 50}, {0, 0});
    EXPECT_NEAR(zoomed(), 10, 1e-9);
    EXPECT_THAT(view().scenePoint(view().rect().center()), isAt({50, 25}, 0.01));
    EXPECT_EQ(scene().items().size(), 0);
}

TEST_F(Navigation, TheHandPansAndItsWheelAddsUpNotches)
{
    // Taken before the pan: the origin must end up at the pixel where (7, -3) was.
    const QPoint target = view().mapFromScene(7, -3);
    use("handgrip").press({0, 0}).move({7, -3});
    EXPECT_EQ(user().cursor().shape(), Qt::ClosedHandCursor);
    user().release({0, 0});
    EXPECT_EQ(view().mapFromScene(0, 0), target);

    // A wheel notch is 120, so 80 does nothing yet and the third 40 completes one step of 1 /
    // 0.8911.
    user().wheel({0, 0}, 40).wheel({0, 0}, 40);
    EXPECT_DOUBLE_EQ(zoomed(), 1);
    user().wheel({0, 0}, 40);
    EXPECT_DOUBLE_EQ(zoomed(), 1.122208506340478);
    // With Alt held the turn arrives on the x axis; -360 is three notches back.
    QWheelEvent sideways({}, {}, {}, {-360, 0}, {}, Qt::AltModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view().viewport(), &sideways);
    EXPECT_DOUBLE_EQ(zoomed(), std::pow(0.8911, 3));
}

} // namespace
} // namespace OrvelSystem::Testing
