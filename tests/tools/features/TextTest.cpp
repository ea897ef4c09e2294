/*
 * Writes texts with the text tool, reopens them in the viewer and checks the stored PieceText as
 * well as the box that TextLayout gives it on the piece. use() picks the tool, while user() goes
 * on with the one in hand, so one test can place several texts in a row. The undo check leaves the
 * edit in place again, and later steps of a test build on that. Dialog answers are lined up before
 * the click or viewer that needs them.
 */
#include "FinishingTest.h"
#include "garmentry/scene/TextLayout.h"
#include "mainstay/OrvelMainWindow.h"

#include <QComboBox>
#include <QSettings>
#include <QTextEdit>

namespace OrvelSystem::Testing {
namespace {

// Centimetres to a typographic point, 72 to the inch: letters of 36 points are 36 * 2.54 / 72 =
// 1.27 high.
constexpr double kPoint = 2.54 / 72;

// Stands in for the main window, so that editing the text list needs no second dialog. As a
// Q_OBJECT class inside a source file, it needs the moc include at the end.
class TextListWindow : public OrvelMainWindow
{
    Q_OBJECT

public slots:
    // Stores a fixed list at once, as if the user had typed these two entries.
    void on_actionTextList_triggered() { QSettings().setValue("text_list", QStringList{"Cut 2", "On fold"}); }
};

class TextTool : public FinishingTest
{
protected:
    static Rectangle boxOf(const PiecePointer& piece, std::size_t text = 0)
    {
        // Measured in the base size. The layout gets the whole shape as well as the text, since a
        // text can run along one of the shape's sides.
        return Rectangle(TextLayout(piece->base().texts.at(text), piece->base()).outline().boundingRect());
    }

    /// Opens the viewer on all the texts of the piece.
    bool inspectTexts(const PiecePointer& piece)
    {
        selectPiece(piece);
        return ObjectInfo::ofSelection(document()).show(&view());
    }
};

TEST_F(TextTool, WritesAFreeTextThatKeepsItsPlaceInEverySizeAndMovesWithThePiece)
{
    const auto piece = add(gradedRectangle(40, 60));
    use("text")
        .answerWith([](QDialog& dialog) {
            // The click lies inside the piece, away from its sides, so there is no segment to
            // align with.
            EXPECT_FALSE(child<QCheckBox>(dialog, "checkSegAlign").isEnabled());
            fill(dialog,
                 {{"editText", "BACK"}, {"selectLetterSize", "36"}, {"selectAlignment", "Right"}, {"editAngle", "30"}});
        })
        .click({20, 15});

    for (const SizeNumber size : sizes()) {
        const PieceText text = piece->shape(size).texts.at(0);
        // The text keeps its share of the piece. From one size to the next the rectangle grows by
        // 1 in width and 2 in height; a text halfway across and a quarter of the way up moves by 1
        // / 2 and 2 / 4, both 0.5.
        EXPECT_THAT(text.position, isAt({20 + 0.5 * stepOf(size), 15 + 0.5 * stepOf(size)}));
        EXPECT_EQ(text.text, "BACK");
        EXPECT_DOUBLE_EQ(text.height, 36 * kPoint);
        EXPECT_EQ(text.angle, 30);
        EXPECT_EQ(text.alignment, Qt::AlignRight | Qt::AlignBottom);
    }
    EXPECT_TRUE(piece->isPieceAllSelected());
    expectUndoRestoresDocument();

    // The drag starts away from the text and takes hold of the piece, whose shift of 5 carries the
    // text from 20 to 25.
    use("select").drag({10, 40}, {15, 40});
    EXPECT_THAT(piece->base().texts[0].position, isAt({25, 15}));
}

TEST_F(TextTool, FollowsACurveInEverySize)
{
    const auto piece = add(gradedBodice());
    use("text").answer({{"editText", "ease the sleeve in here"}, {"checkSegAlign", true}}).click({25.25, 37.5});
    user().answer({{"editText", "HEM\n4 cm"}, {"checkSegAlign", true}, {"selectVAlign", "Below"}}).click({15, 0});
    user().answer({{"editText", "side seam"}, {"checkSegAlign", true}, {"checkReverse", true}}).click({30, 20});

    for (const SizeNumber size : sizes()) {
        const Shape shape = piece->shape(size);
        const QPolygonF band = TextLayout(shape.texts.at(0), shape).outline();
        // The text has to climb with the curve; a single level line of letters would be far lower
        // than 6.
        EXPECT_GT(band.boundingRect().height(), 6);
        // No corner of the band may stray further than 36 points, or 1.27, from the outline of
        // that size.
        for (const QPointF& point : band)
            EXPECT_LT(outline(piece, size).distanceFrom(Point2D(point)), 2 * 18 * kPoint);
    }
    // The hem runs along y = 0 and the side seam along x = 30, so the sign of the offset tells on
    // which side a text lies.
    EXPECT_LE(boxOf(piece, 1).yMax, 1e-9) << "below the hem";
    EXPECT_GT(boxOf(piece, 2).center().x, 30) << "reading downwards, above is to the right";
    expectUndoRestoresDocument(3);
}

TEST_F(TextTool, MendingTheWordingOfAReversedTextKeepsItsSizeAndDirection)
{
    const auto piece = add(gradedRectangle(40, 60));
    use("text").answer({{"editText", "HME"}, {"checkSegAlign", true}, {"checkReverse", true}}).click({20, 0});
    PieceContents contents = piece->contents();
    // A height between the whole sizes, put straight into the document. The dialog shows it as 20,
    // and confirming must not round it to that.
    contents.base.texts[0].height = 20.2 * kPoint;
    document()->setContents(piece, std::make_shared<const PieceContents>(contents));

    use("text").answerWith([](QDialog& dialog) {
        EXPECT_EQ(shownText(dialog, "selectLetterSize"), "20");
        // The box is half ticked although the text follows its side, and left so it changes
        // nothing about the placing.
        EXPECT_EQ(stateOf(dialog, "checkSegAlign"), Qt::PartiallyChecked);
        EXPECT_EQ(stateOf(dialog, "checkReverse"), Qt::Checked);
        fill(dialog, {{"editText", "HEM"}});
    });
    // Reversed, the text hangs below the hem, so the click goes to y = -0.5.
    inspect({{20, -0.5}});
    // Whole texts are compared, so a height rounded to 20 or a lost direction fails here too.
    contents.base.texts[0].text = "HEM";
    EXPECT_TRUE(piece->base().texts == contents.base.texts);
    expectUndoRestoresDocument();

    // Turned back, the text moves to the other side of the hem, into the piece.
    user().answer({{"checkReverse", false}});
    inspectTexts(piece);
    EXPECT_GT(boxOf(piece).center().y, 0);

    // Off its side and at 90 degrees the text stands upright; ticking the box again lays it along
    // the hem, wider than high.
    user().answer({{"checkSegAlign", false}, {"editAngle", "90"}});
    inspectTexts(piece);
    EXPECT_GT(boxOf(piece).height(), boxOf(piece).width());

    user().answer({{"checkSegAlign", true}});
    inspectTexts(piece);
    EXPECT_LT(boxOf(piece).height(), boxOf(piece).width());
}

TEST_F(TextTool, ViewerChangesOnlyWhatIsChosenOfMixedTexts)
{
    const auto piece = add(gradedRectangle(40, 60));
    use("text").answer({{"editText", "A"}, {"checkSegAlign", true}, {"checkReverse", true}}).click({20, 0});
    user()
        .answer({{"editText", "B"}, {"selectLetterSize", "10"}, {"selectAlignment", "Left"}, {"editAngle", "45"}})
        .click({20, 60});
    // Taken before the viewer opens, so that the last comparison shows a change in anything but
    // the alignment.
    std::vector<PieceText> expected = piece->base().texts;

    use("text").answerWith([](QDialog& dialog) {
        for (const char* field : {"editText", "selectText", "editAngle", "checkSegAlign"})
            EXPECT_FALSE(child<QWidget>(dialog, field).isEnabled()) << field;
        // The two texts differ in size and alignment, so both fields stay blank, and a blank field
        // leaves each text its own value.
        EXPECT_EQ(shownText(dialog, "selectLetterSize") + shownText(dialog, "selectAlignment"), "");
        // Their words cannot be changed together, but they are shown.
        EXPECT_EQ(child<QTextEdit>(dialog, "editText").toPlainText(), "A\nB");
    });
    inspectTexts(piece);
    expectNoChange();

    user().answer({{"selectAlignment", "Right"}});
    inspectTexts(piece);
    for (PieceText& text : expected)
        text.alignment = Qt::AlignRight | Qt::AlignBottom;
    EXPECT_TRUE(piece->base().texts == expected);
}

TEST_F(TextTool, InsertsFromTheTextListWhichTheWindowEdits)
{
    // Has to live until the click, since choosing "Edit..." relies on its slot.
    const TextListWindow window;
    const auto piece = add(gradedRectangle(40, 60));
    use("text")
        .answerWith([](QDialog& dialog) {
            // The order matters: "Edit..." stores the list, and only then are its entries there to
            // choose. Each choice is appended with nothing between, and the box goes back to its
            // heading.
            fill(dialog, {{"selectText", "Edit..."}, {"selectText", "On fold"}, {"selectText", "Cut 2"}});
            EXPECT_EQ(child<QComboBox>(dialog, "selectText").count(), 5);
            EXPECT_EQ(shownText(dialog, "selectText"), "<Text List>");
        })
        .click({20, 30});
    EXPECT_EQ(piece->base().texts.at(0).text, "On foldCut 2");
}

TEST_F(TextTool, MarksTheAnchorWhileAskingAndAddsNothingBlankOrWithoutAPiece)
{
    add(gradedRectangle(40, 60));
    const auto items = scene().items().size();
    // The extra item is the mark at the anchor; it is there while the dialog is open and has to go
    // when that is cancelled.
    use("text").cancel([&](QDialog&) { EXPECT_EQ(scene().items().size(), items + 1); }).click({20, 0});
    EXPECT_EQ(scene().items().size(), items);
    // The first text is only a space, and the second is placed to the left of the piece.
    user().answer({{"editText", " "}}).click({20, 30}).answer({{"editText", "lost"}}).click({-20, 30});
    expectNoChange();
}

} // namespace
} // namespace OrvelSystem::Testing

#include "TextTest.moc"
