/*
 * Drives a document view through simulated mouse and keyboard input and checks which tool it has
 * in hand, what that tool is told and when its preview goes. The spy tools write stops, presses
 * and Alt changes into one shared diary, so the order of events across tools can be compared as a
 * list. The fixture offers three tools that are lent while their keys are held, and chooses a
 * fourth, the line tool, which stays chosen throughout.
 */
#include "garmentry/scene/PatternScene.h"
#include "mainstay/ItemHighlighter.h"
#include "support/ViewDriver.h"

#include <QMouseEvent>
#include <QTest>

#include <gmock/gmock.h>

namespace OrvelSystem {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes what it is told into a diary, each entry led by its name.
struct SpyTool : AbstractTool {
    SpyTool(QString name, QStringList& diary, std::vector<Qt::Key> keys = {})
        : name(std::move(name)), diary(diary), keys(std::move(keys))
    {}

    std::string id() const override { return name.toStdString(); }
    QString iconPath() const override { return {}; }
    QString toolTip() const override { return {}; }
    std::vector<Qt::Key> hotkey() const override { return keys; }
    void start() override {}
    void stop() override
    {
        diary << name + " stop";
        preview.reset();
    }
    using AbstractTool::mousePressEvent;
    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        EXPECT_FALSE(event->isAccepted());
        pressedAt = view->scenePoint(event->pos());
        dragging = true;
        // The scene owns the item as well. Deleting it through this pointer takes it out of the
        // scene, but a scene that dies first deletes it itself, so stop() has to clear the pointer
        // before that.
        preview.reset(view->scene()->addLine({}));
        if (onPress)
            onPress();
        diary << name + " press";
    }
    void mouseReleaseEvent(DocumentView*, QMouseEvent*) override { dragging = false; }
    void mouseMoveEvent(DocumentView*, QMouseEvent*) override { ++moves; }
    void mouseDoubleClickEvent(DocumentView*, QMouseEvent*) override {}
    void activeCursor(QCursor&) const override {}
    bool onKeyChanged(bool pressed, unsigned key) override
    {
        if (key == Qt::Key_Alt)
            diary << name + (pressed ? " Alt down" : " Alt up");
        return key == Qt::Key_Alt;
    }
    bool wheelEvent(DocumentView*, QWheelEvent*) override { return false; }
    bool running() const override { return dragging; }
    bool checkable() override { return true; }

    QString name;
    QStringList& diary;
    std::vector<Qt::Key> keys;
    std::function<void()> onPress;
    std::unique_ptr<QGraphicsItem> preview;
    Point2D pressedAt;
    bool dragging = false;
    int moves = 0;
};

struct View : testing::Test {
    View()
    {
        view.tools().offer(std::make_shared<SpyTool>("pointer", diary, std::vector{Qt::Key_Control}));
        view.tools().offer(std::make_shared<SpyTool>("pan", diary, std::vector{Qt::Key_Space}));
        view.tools().offer(std::make_shared<SpyTool>("zoom", diary, std::vector{Qt::Key_Control, Qt::Key_Space}));
        user.choose(line);
    }

    // The tools keep a reference to the diary, so it is declared first and outlives both the line
    // tool and the driver.
    QStringList diary;
    std::shared_ptr<SpyTool> line = std::make_shared<SpyTool>("line", diary);
    Testing::ViewDriver user{std::make_shared<PatternScene>()};
    DocumentView& view = user.view();
};

TEST_F(View, ShowsYUpwardsAndZoomsAboutThePointer)
{
    user.click({2.4, -3.6});
    EXPECT_TRUE(line->pressedAt.equals({2.4, -3.6}, 1e-9)) << line->pressedAt;
    EXPECT_EQ(line->moves, 1) << "a move without a button";
    // Widget pixels count downwards, so the higher scene point has the smaller pixel y.
    EXPECT_LT(view.mapFromScene(0, 1).y(), view.mapFromScene(0, 0).y());

    const QPoint pointer = view.mapFromScene(30, 20);
    view.scale(1.25, 1.25, pointer);
    EXPECT_EQ(view.getScale(), Point2D(50, 50));
    EXPECT_EQ(view.mapFromScene(30, 20), pointer);
}

TEST_F(View, LendsPanAndZoomWithoutStoppingTheChosenTool)
{
    EXPECT_EQ(user.hold(Qt::Key_Control).tool().id(), "line");
    EXPECT_EQ(user.hold(Qt::Key_Space).tool().id(), "zoom");
    EXPECT_EQ(user.letGo(Qt::Key_Control).tool().id(), "pan");
    EXPECT_EQ(user.press({0, 0}).letGo(Qt::Key_Space).tool().id(), "pan") << "the drag goes on";
    EXPECT_EQ(user.release({1, 1}).tool().id(), "line");
    // The entries show the lent tools being stopped as they are handed back, with no "line stop"
    // among them.
    EXPECT_THAT(diary, ElementsAre("zoom stop", "pan press", "pan stop"));

    // The press is not released, so the line tool still reports that it is running, and Space
    // lends nothing.
    EXPECT_EQ(user.press({0, 0}).hold(Qt::Key_Space).tool().id(), "line") << "a running tool is not interrupted";
}

TEST_F(View, TellsOfAltReleasedInADialogOnceTheDialogHasClosed)
{
    line->onPress = [this] { QDialog(&view).exec(); };
    user.cancel([](QDialog& dialog) { QTest::keyRelease(&dialog, Qt::Key_Alt); }).hold(Qt::Key_Alt).press({0, 0});
    // The spy writes "line press" after onPress returns, that is, after the dialog has closed.
    // "Alt up" following it proves that the release was held back until then.
    EXPECT_THAT(diary, ElementsAre("line Alt down", "line press", "line Alt up"));
}

TEST_F(View, StopsTheToolOnEscapeAndBeforeItsSceneDies)
{
    user.click({0, 0}).tap(Qt::Key_Escape);
    EXPECT_FALSE(line->preview);

    user.click({0, 0});
    // A QPointer turns null when its object is destroyed, so this shows that the view gave up the
    // last hold on the old scene.
    const QPointer<DocumentScene> oldScene = view.scene();
    view.setScene(std::make_shared<PatternScene>());
    EXPECT_FALSE(oldScene);
    EXPECT_FALSE(line->preview);
}

TEST_F(View, NumbersPointsOnlyWhileTheHighlighterLives)
{
    {
        ItemHighlighter highlighter;
        highlighter.numberPoints(&view, {{{1, 1}, 2}, {{5, 0}, 1}}, false);
        // The points come back in the order of their numbers, not of the list: 5,0 carries 1.
        EXPECT_THAT(user.numberedPoints(), ElementsAre(Point2D(5, 0), Point2D(1, 1)));
    }
    EXPECT_THAT(user.numberedPoints(), IsEmpty());
}

} // namespace
} // namespace OrvelSystem
