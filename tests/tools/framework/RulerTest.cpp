/*
 * Drives the ruler tool with mouse gestures and checks its answers through the read-out dialog and
 * the text copied from it. A drag or two clicks measure a distance, while a click with Alt lists
 * the lengths of what is selected. The dialog is looked up below the view, and copied texts pass
 * through the application's clipboard, which the tests share.
 */
#include "mainstay/OrvelApplication.h"
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <QFocusEvent>
#include <QGraphicsItem>
#include <QPushButton>
#include <QTableWidget>

namespace OrvelSystem::Testing {
namespace {

using namespace testing;

class Ruler : public ToolTest
{
protected:
    QDialog& readOutDialog() const { return child<QDialog>(view(), {}); }
    static QString copied() { return OrvelApplication::instance()->clipboard()->text(); }
};

TEST_F(Ruler, ReadsAMeasurementAndDrawsItWhileTheReadOutIsOpen)
{
    use("ruler").drag({0, 0}, {3, 4}).picture("ruler");
    QDialog& dialog = readOutDialog();
    savePicture(dialog, "ruler-read-out");
    EXPECT_EQ(shownText(dialog, "labelAngle"), "53.13°");
    EXPECT_EQ(shownText(dialog, "labelDistance"), "5 cm");
    fill(dialog, {{"checkOpening", false}, {"buttonCopy", true}});
    // The fields are length, x, y and angle: 3 and 4 give 5 and atan(4/3) = 53.13°. With
    // checkOpening off, the fifth field is left out.
    EXPECT_EQ(copied(), "5\t3\t4\t53.13°");

    // (1.5, 2) is the middle of the measured line. value(0) yields null if nothing lies there,
    // which the assertion catches.
    const auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(scene().items(QPointF(1.5, 2)).value(0));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->pen().color(), Qt::red);
    // Sending the event directly makes the result independent of the window system's real focus.
    QFocusEvent focusLost(QEvent::FocusOut);
    QApplication::sendEvent(&dialog, &focusLost);
    EXPECT_EQ(line->pen().color(), Qt::lightGray);

    fill(dialog, {{"buttonOk", true}});
    // Objects given to deleteLater() die only when this event is delivered, and no event loop runs
    // here to do it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_THAT(scene().items(), IsEmpty());
}

TEST_F(Ruler, TwoClicksSnapToThePatternButNotToTheGridAndTheReadOutOutlivesTheDocument)
{
    add(gradedRectangle(40, 60));
    DocumentView::settings().snapToGrid = true;
    // This click snaps to the corner (40, 0). The next stays at 42.5, which the grid would have
    // moved, so the length is 2.5.
    use("ruler").click({40.1, -0.1});
    EXPECT_EQ(view().findChild<QDialog*>(), nullptr);
    user().click({42.5, 0});
    closeDocument();
    fill(readOutDialog(), {{"buttonCopy", true}});
    EXPECT_EQ(copied(), "2.5\t2.5\t0\t0°\t0");
}

TEST_F(Ruler, AltListsTheSelectedLengthInEverySize)
{
    add(gradedRectangle(40, 60));
    use("ruler").click({-9, -9}, Qt::Key_Alt);
    EXPECT_EQ(view().findChild<QDialog*>(), nullptr);

    use("select").click({10, 0}).click({40, 10}, Qt::Key_Shift);
    use("ruler").click({-9, -9}, Qt::Key_Alt);
    QDialog& dialog = readOutDialog();
    savePicture(dialog, "selection-lengths");
    auto& table = child<QTableWidget>(dialog, "tableLengths");
    // The edges measure 40 + s and 60 + 2s, with s from -2 to 2, so their sum is 100 + 3s. The
    // other columns hold the difference from the middle size and the step between neighbours.
    const QStringList columns{"94 97 100 103 106", "-6 -3 0 3 6", "-3 -3 0 3 3"};
    for (int column = 3; column <= 5; ++column) {
        table.clearSelection();
        table.setRangeSelected({0, column, 4, column}, true);
        fill(dialog, {{"buttonCopy", true}});
        EXPECT_EQ(copied().replace("\r\n", " "), columns[column - 3]);
    }
    // Column 5 is still selected from the loop, so this cell makes the selection span two columns,
    // which cannot be copied.
    table.item(0, 3)->setSelected(true);
    EXPECT_FALSE(child<QPushButton>(dialog, "buttonCopy").isEnabled());
}

} // namespace
} // namespace OrvelSystem::Testing
