/*
 * Runs the tools that the plugins' factory offers through three checks: fresh objects and icons
 * for known ids, the answer to an unknown id, and a document that closes while a gesture is under
 * way. The loops take their ids from the factory, so a new tool is covered at once, but the
 * written list has to grow with it. SCOPED_TRACE names the tool whose round failed.
 */
#include "support/Import.h"
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <QImage>

#include <iterator>
#include <sstream>

namespace OrvelSystem::Testing {
namespace {

using namespace testing;
using Registry = ToolTest;

TEST_F(Registry, MakesANewToolWithItsIconsForEveryId)
{
    ToolFactory& factory = *plugins().toolFactory();
    const std::vector<std::string> ids = factory.availableTools();
    // Hosts keep these ids in their menus and settings, misspellings and all.
    std::istringstream known(
        "align alignx aligny attach circle curve dart digitize divide dpivot dtranfert ellipse frame "
        "frameseg gralign grcopy grcopypath grdistribute grmanip grparallel grrotate grsmooth "
        "grsymmetry handgrip ipoint iscale join line miror orientx orienty pleat pline point polygon "
        "pwalking rect rotate ruler sangle scopy scorner seam select shirring slength split spoint "
        "symmetry text zoom");
    // Order counts as well as content: the ids must come out alphabetically, as they are listed
    // here.
    EXPECT_EQ(ids, std::vector<std::string>(std::istream_iterator<std::string>(known), {}));

    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const auto tool = factory.createTool(id);
        EXPECT_EQ(tool->id(), id);
        // The first tool is still held, so a different address proves that the factory does not
        // hand out a shared object.
        EXPECT_NE(tool, factory.createTool(id));
        EXPECT_EQ(tool->toolTip().isEmpty(), id == "handgrip");
        EXPECT_EQ(tool->iconPath().isNull(), id == "handgrip");
        // Replacing ".png" by itself keeps the normal icon's path. A file that cannot be loaded
        // gives a null QImage, which fails the size check.
        for (const char* ending : {".png", "_hover.png", "_down.png"})
            EXPECT_TRUE(id == "handgrip" || QImage(tool->iconPath().replace(".png", ending)).size() == QSize(22, 22));
    }
}

TEST_F(Registry, LogsAnUnknownId)
{
    // Ids are case-sensitive: "zoom" exists, "Zoom" does not.
    EXPECT_EQ(plugins().toolFactory()->createTool("Zoom"), nullptr);
    EXPECT_THAT(said.log, ElementsAre("No such tool id Zoom"));
}

TEST_F(Registry, EveryToolSurvivesTheDocumentClosingInMidGesture)
{
    for (const std::string& id : plugins().toolFactory()->availableTools()) {
        // On a corner, an edge and blank space; after a press, and after a click and a second press.
        for (const Point2D start : {Point2D(30, 0), Point2D(10, 0), Point2D(-20, -20)}) {
            for (const bool twice : {false, true}) {
                SCOPED_TRACE(id);
                const auto piece = add(gradedBodice());
                selectPiece(piece);
                use(id).cancelAny().press(start);
                // A full click and a second press take tools that work in several clicks to a
                // later stage.
                if (twice)
                    user().release(start).move({31, 0}).press({31, 0});
                user().move({35, 8}).move({36, 9});
                closeDocument();
                // The gesture goes on after its document is gone, so anything a tool still held
                // from it would be used here.
                user().move({40, 9}).release({40, 9}).tool().stop();
                EXPECT_THAT(scene().items(), IsEmpty());
                EXPECT_EQ(undoStack().count(), 0);
                view().zoomTo({-500, 500, -500, 500});
            }
        }
    }
}

} // namespace
} // namespace OrvelSystem::Testing
