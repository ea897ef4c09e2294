/*
 * Tests the table of sizes on its own, without a view or a document, in a small form with a
 * checkbox and a paste button. The rows are sizes, with the medium one in row 2, and three linked
 * columns show the same lengths as values, as differences from the medium size and as steps.
 * Whichever column receives input, the values are what is kept, and the other two columns have to
 * agree with them.
 */
#include "tools/framework/SizeTable.h"
#include "mainstay/OrvelApplication.h"
#include "support/DialogAnswers.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

#include <gmock/gmock.h>

namespace OrvelSystem::Testing {
namespace {

using namespace testing;

enum Column { Value = SizeTable::FirstLengthColumn, Difference, Step };

// The widgets are members as well as children of the form. They are destroyed before the QWidget
// base, which therefore has no child left to delete. They must stay declared before sizes, whose
// constructor takes their addresses.
struct Form : QWidget {
    explicit Form(qsizetype rows = 5, const SizeTable::PasteRules& rules = {})
        : sizes(&table, &special, GradingNest::standard(), rows)
    {
        // The field names "table[row,column]" used by the tests refer to this name.
        table.setObjectName("table");
        sizes.link({Value, Difference, Step});
        sizes.setValues({10, 11, 12, 13, 14});
        sizes.allowEditing();
        sizes.allowPasting(&paste, rules);
    }

    void select(int column, const QList<int>& rows)
    {
        for (const int row : rows)
            table.item(row, column)->setSelected(true);
    }

    QTableWidget table{0, Step + 1, this};
    QCheckBox special{this};
    QPushButton paste{this};
    SizeTable sizes;
};

TEST(SizeTable, TypingKeepsValuesDifferencesAndStepsInAgreement)
{
    const struct {
        int column;
        QList<int> selected;
        int row;
        QList<double> values;
    } cases[] = {
        {Value, {}, 2, {10, 11, 3, 13, 14}},        {Value, {0, 2}, 4, {3, 11, 3, 13, 3}},
        {Difference, {3}, 3, {10, 11, 12, 15, 14}}, {Step, {3}, 3, {10, 11, 12, 15, 16}},
        {Step, {1, 2}, 1, {14, 15, 12, 13, 14}},    {Step, {3, 1}, 3, {10, 15, 12, 15, 14}},
        {Step, {4, 3}, 4, {10, 11, 12, 15, 18}},
    };
    for (const auto& [column, selected, row, v] : cases) {
        Form form;
        form.select(column, selected);
        fill(form, {{QString("table[%1,%2]").arg(row).arg(column), "3"}});
        EXPECT_EQ(form.sizes.values(), v);
        EXPECT_THAT(form.sizes.lengths(Difference), ElementsAre(v[0] - v[2], v[1] - v[2], 0, v[3] - v[2], v[4] - v[2]));
        // Below the medium row a step is taken towards the next larger row, above it towards the
        // next smaller one, so both sides point to the middle.
        EXPECT_THAT(form.sizes.lengths(Step), ElementsAre(v[0] - v[1], v[1] - v[2], 0, v[3] - v[2], v[4] - v[3]));
    }
}

TEST(SizeTable, PastesOnlyWhatFitsTheSelection)
{
    const struct {
        int column;
        QList<int> selected;
        const char* clipboard;
        QList<double> values; ///< Empty where the button must be disabled.
        SizeTable::PasteRules rules = {};
    } cases[] = {
        {Value, {0, 1, 4}, "7", {7, 7, 12, 13, 7}},
        {Value, {4, 0}, "1\tx\n2\ty\n", {2, 11, 12, 13, 1}},
        {Value, {4, 0}, "1\n2", {1, 11, 12, 13, 2}, {.inRowOrder = true}},
        {Step, {0, 1, 2, 3}, "-2\n-2\n0\n5", {8, 10, 12, 17, 14}},
        {Difference, {1, 2}, "-2\n0.5", {}},
        {Value, {0, 1}, "1\n2\n3", {}},
        {Value, {0, 1}, "1\nwide", {}},
        {Value, {0}, "", {}},
        {Value, {0}, "0", {}, {.positiveValues = true}},
        {SizeTable::SizeColumn, {0}, "1", {}},
    };
    for (const auto& [column, selected, clipboard, values, rules] : cases) {
        SCOPED_TRACE(clipboard);
        // The real text arrives after the selection is made, so the button must follow changes of
        // the clipboard too.
        OrvelApplication::instance()->clipboard()->setText("99");
        Form form(5, rules);
        form.select(column, selected);
        OrvelApplication::instance()->clipboard()->setText(clipboard);
        ASSERT_EQ(form.paste.isEnabled(), !values.isEmpty());
        // A click on a disabled button does nothing, so the values must then still be the initial
        // ones.
        form.paste.click();
        EXPECT_EQ(form.sizes.values(), values.isEmpty() ? QList<double>({10, 11, 12, 13, 14}) : values);
    }
}

TEST(SizeTable, WithoutTheMediumSizeOnlyValuesCanChange)
{
    // Two rows end before the medium size in row 2, and of the five initial values only the first
    // two are used.
    Form form(2);
    fill(form, {{"table[0,3]", "3"}});
    EXPECT_THAT(form.sizes.values(), ElementsAre(3, 11));
    EXPECT_THAT(form.sizes.lengths(Step), Each(0));
    EXPECT_FALSE(form.table.item(0, Difference)->flags().testFlag(Qt::ItemIsEditable));
}

TEST(SizeTable, ShowsEitherBreaksOrNames)
{
    Form form;
    EXPECT_TRUE(form.table.isColumnHidden(SizeTable::SpecialColumn));
    form.special.click();
    EXPECT_TRUE(form.table.isColumnHidden(SizeTable::BreakColumn));
    EXPECT_EQ(shownText(form, "table[4,2]"), "XL");
}

} // namespace
} // namespace OrvelSystem::Testing
