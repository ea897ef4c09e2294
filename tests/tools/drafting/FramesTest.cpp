/*
 * Tests the tools that lay center segments and frames on a graded rectangle. A test draws with the
 * tool, answers the dialog that follows, and reads the result back from the document through
 * Frames, by set name and path. A frame's path is its center's name and its own with a colon
 * between, so renaming either one changes the path.
 */
#include "garmentry/frames/Frames.h"
#include "garmentry/frames/FramesPanel.h"
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <QComboBox>
#include <QUndoStack>

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;

namespace {

class FrameTools : public ToolTest
{
protected:
    FrameTools() { add(gradedRectangle()); }

    // The caller names the type that the path leads to: SegmentInfo for "Waist", FrameInfo for
    // "Center:Bust".
    template <typename Info>
    Info info(const QString& path) const
    {
        return std::get<Info>(frames.frameInfo("Set 1", path));
    }

    // Lays an upright center at x = 20 from the hem to the top. The answer has to be ready before
    // the second click, which ends the segment.
    void addCenter(const char* characteristic)
    {
        use("frame").click({20, 0}).answer({{"editName", "Center"}, {"selectType", characteristic}}).click({20, 60});
    }

    Frames frames{document()};
};

} // namespace

TEST_F(FrameTools, ALineAcrossACenterSegmentIsItsFrame)
{
    addCenter("Opened");
    // This must leave the center in the document, because the frame drawn next lies across it.
    expectUndoRestoresDocument();
    use("frame")
        .click({0, 40})
        .click({90, 90})
        .answerWith([&](QDialog& dialog) {
            // The click at {90, 90} has left no point behind.
            EXPECT_THAT(user().numberedPoints(), testing::ElementsAre(isAt({0, 40}), isAt({40, 40})));
            // A colon would break the path apart, and "center" differs from the existing name only
            // in case.
            for (const char* refused : {"", "a:b", "center"}) {
                fill(dialog, {{"editName", refused}});
                EXPECT_FALSE(pressOk(dialog));
            }
            fill(dialog, {{"editName", "Bust"}, {"editPercent2", "70"}, {"checkPerimeter", true}});
        })
        .click({40, 40});

    const auto bust = info<Frames::FrameInfo>("Center:Bust");
    EXPECT_EQ(bust.characteristic, FrameElement::Opened);
    // The 70 percent typed for the second side leaves 1 - 0.7 = 0.3.
    EXPECT_NEAR(bust.sideRatio, 0.3, 1e-9);
    EXPECT_TRUE(bust.onPerimeter);
    expectUndoRestoresDocument();

    // Fixed proportions lock the characteristic, and a renamed center keeps its frames.
    QString path = "Center";
    user().answerWith([](QDialog& dialog) {
        EXPECT_EQ(child<QComboBox>(dialog, "selectType").count(), 1);
        fill(dialog, {{"editName", "Front"}});
    });
    // The path is passed by reference and follows the new name.
    EXPECT_FALSE(frames.view(&view(), "Set 1", path));
    EXPECT_EQ(path, "Front");
    EXPECT_EQ(frames.frames("Set 1", "Front"), QStringList{"Bust"});
}

TEST_F(FrameTools, AFoldedFrameIsRenamedInItsViewer)
{
    addCenter("Folded");
    use("frame").click({0, 40}).answer({{"editName", "Bust"}}).click({40, 40});
    QString path = "Center:Bust";
    use("frame").answer();
    EXPECT_FALSE(frames.view(&view(), "Set 1", path));
    user().answer({{"editName", "Chest"}});
    EXPECT_TRUE(frames.view(&view(), "Set 1", path));
    EXPECT_EQ(info<Frames::FrameInfo>(path).name, "Chest");
    expectUndoRestoresDocument();
}

TEST_F(FrameTools, ASegmentIsRenamedAndChangedInOneStepAndLaidAnewFromThePanel)
{
    FramesPanel panel(&view());
    // The second click repeats the first point and must not end the segment.
    use("frameseg").click({0, 0}).click({0, 0}).answer({{"editName", "Hem"}, {"selectMove", "X Axis"}}).click({40, 0});
    expectUndoRestoresDocument();

    use("frameseg").answer({{"editName", "Waist"}, {"editInfluence", "25"}});
    // Sent by hand, as if the user had activated the segment's row.
    emit panel.itemActivated(panel.topLevelItem(0)->child(0), 0);
    EXPECT_NEAR(info<Frames::SegmentInfo>("Waist").influence, 0.25, 1e-9);
    EXPECT_EQ(info<Frames::SegmentInfo>("Waist").moveFollowing, FrameElement::XAxis);
    expectUndoRestoresDocument();

    // While its row is selected, drawing moves the segment instead of adding another.
    panel.topLevelItem(0)->child(0)->setSelected(true);
    use("frameseg").click({0, 20}).click({40, 20});
    EXPECT_THAT(frames.element("Set 1", "Waist")->ends[1].position, isAt({40, 20}));
    expectUndoRestoresDocument();
}

TEST_F(FrameTools, AFirstPickThatHasGoneIsDeclined)
{
    use("rect").drag({50, 0}, {60, 10});
    use("frameseg").click({50, 0});
    // Takes away the rectangle whose corner was the first pick.
    undoStack().undo();
    user().click({40, 0});
    EXPECT_TRUE(document()->frameSets().empty());
}
