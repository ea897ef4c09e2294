/*
 * Drives the two options pages as a user would, mostly by key presses, and reads back the unit,
 * scale or set they report. Which labels show tells whether a choice is offered at all.
 */
#include "FileOptionsWidget.h"
#include "FrameOptionsWidget.h"
#include "support/DialogAnswers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gmock/gmock.h>

namespace OrvelSystem::Import {
namespace {

QStringList visibleLabels(const QWidget& page)
{
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        // The pages are never shown here, so isVisible() would be false for every label;
        // isVisibleTo() tells what would appear if the page were.
        if (label->isVisibleTo(&page))
            texts << label->text();
    }
    return texts;
}

TEST(PlotOptionsPage, OffersAUnitOnlyWhereAsked)
{
    EXPECT_EQ(visibleLabels(FileOptionsWidget(false)), QStringList{"Scale:"});

    FileOptionsWidget page(true);
    EXPECT_EQ(visibleLabels(page), (QStringList{"Unit:", "Scale:"}));
    EXPECT_EQ(page.unit(), Building::ImportUnit::Inch);
    QTest::keyClick(page.findChild<QComboBox*>("selectUnit"), Qt::Key_Down);
    EXPECT_EQ(page.unit(), Building::ImportUnit::Centimeter);
    Testing::savePicture(page, "plot-options");
}

TEST(PlotOptionsPage, AScaleThatIsNoNumberIsFullSize)
{
    FileOptionsWidget page(false);
    auto* field = page.findChild<QLineEdit*>("editScale");
    for (const auto& [text, scale] : {std::pair{"50", 0.5}, {"half", 1.0}}) {
        // Typing adds to what the field holds, so it is emptied first. The text is a percentage:
        // "50" gives 0.5.
        field->clear();
        QTest::keyClicks(field, text);
        EXPECT_EQ(page.scale(), scale) << text;
    }
}

TEST(FrameOptionsPage, OffersTheLatestSetsWhenThereIsAChoice)
{
    FrameOptionsWidget page;
    auto* list = page.findChild<QListWidget*>("listSet");
    page.setFrameName({"Bodice", "Sleeve"});
    // The second call replaces the first list, leaving three rows rather than five, and trims "
    // Sleeve ".
    page.setFrameName({"Bodice", " Sleeve ", "Collar"});
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Sleeve");
    EXPECT_EQ(page.selectedSet(), 0);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(page.selectedSet(), 2);
    EXPECT_EQ(visibleLabels(page), QStringList{"Select Set:"});
    Testing::savePicture(page, "frame-options");

    // With a single set left, the label disappears and the selection falls back from 2 to 0.
    page.setFrameName({"Bodice"});
    EXPECT_EQ(page.selectedSet(), 0);
    EXPECT_THAT(visibleLabels(page), testing::IsEmpty());
}

} // namespace
} // namespace OrvelSystem::Import
