/*
 * Checks the way from the main window's menu action to the viewer: the neck is selected in the
 * scene, the action opens the dialog, and the typed length arrives in the piece.
 */
#include "garmentry/model/Document.h"
#include "host/MainWindow.h"
#include "support/DialogAnswers.h"
#include "support/Import.h"
#include "support/Patterns.h"

#include <QAction>
#include <QUndoStack>

namespace OrvelSystem::Testing {
namespace {

TEST(ToolsInTheWindow, CharacteristicsOpensTheViewerOfTheSelection)
{
    MainWindow window(plugins());
    const auto piece = gradedBodice();
    window.view().document()->addPiece(piece);
    window.show();
    window.view().zoomToFit();
    // Reads the edge anew at each call, since the change replaces the outline's geometry.
    const auto neck = [&] { return piece->base().outline()->edge(5); };
    window.view().scene()->pick(neck().pointAt(0.3), 0.1)->select(true);
    savePicture(window, "window");

    DialogAnswers dialogs;
    dialogs.answer({{"editLength", "14"}});
    child<QAction>(window, "actionCharacteristics").trigger();
    EXPECT_NEAR(neck().length(), 14, 1e-6);
    EXPECT_EQ(window.view().document()->undoStack()->undoText(), "Change Curve");
}

} // namespace
} // namespace OrvelSystem::Testing
