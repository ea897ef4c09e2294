/*
 * Tests how dialogs and table cells deal with what the user enters: when a dialog may close, what
 * it remembers, how check boxes form one choice and how an edited cell is written back. The dialog
 * tests share a small dialog that records the complaint it is given. Accepted state is stored
 * beyond the life of a dialog, so the order in which dialogs are accepted or rejected matters.
 */
#include "mainstay/DialogUtility.h"
#include "mainstay/Length.h"
#include "mainstay/OrvelDialog.h"
#include "mainstay/OrvelItemDelegate.h"
#include "mainstay/OrvelValidator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace OrvelSystem {
namespace {

// The fields are members with the dialog as parent. They are destroyed before the base class, and
// so leave its list of children before it would delete them.
struct WidthDialog : OrvelDialog {
    QLineEdit width{"1", this};
    QCheckBox notch{this};
    // Stays empty as long as no input is refused.
    QString complaint;

    WidthDialog()
    {
        setObjectName("Width");
        notch.setObjectName("checkNotch");
        width.setValidator(new LengthValidator(this, OrvelValidatorBase::kTinyNonNull));
        connect(this, &OrvelDialog::inputRefused, [this](QWidget*, const QString& message) { complaint = message; });
        // Comes last, when the fields have their names and validator. A new dialog takes up the
        // remembered check box here.
        loadPreviousState();
    }
};

TEST(Dialog, ClosesOnlyWhenEveryFieldInUsePasses)
{
    // A tiny positive number such as 1e-7 counts as zero and is refused, and a disabled field is
    // not checked at all.
    const struct {
        const char* text;
        bool enabled;
        QString complaint;
    } cases[] = {
        {"0.5", true, ""},
        {"0", true, "The value must be greater than zero."},
        {"wide", true, "Please enter a number."},
        {"1e-7", true, "The value must be greater than zero."},
        {"1e10", true, "The value must be at most 2147483647."},
        {"wide", false, ""},
    };
    for (const auto& [text, enabled, complaint] : cases) {
        WidthDialog dialog;
        dialog.width.setText(text);
        dialog.width.setEnabled(enabled);
        dialog.accept();
        EXPECT_EQ(dialog.complaint, complaint);
        // The result starts as Rejected, so a refused accept leaves it there.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, complaint.isEmpty());
    }
}

TEST(Dialog, RemembersChoicesOnlyWhenAccepted)
{
    // Rejecting comes first: after an accepted dialog the box would already be remembered as
    // checked, and a rejection that stored it would go unnoticed.
    for (const bool accept : {false, true}) {
        WidthDialog dialog;
        dialog.notch.setChecked(true);
        accept ? dialog.accept() : dialog.reject();
        EXPECT_EQ(WidthDialog().notch.isChecked(), accept);
    }
}

TEST(Dialog, UndeterminedBoxesBecomeOneExclusiveChoice)
{
    QCheckBox first;
    QCheckBox second;
    const QList<QCheckBox*> group{&first, &second};
    for (QCheckBox* box : group) {
        // The box is captured by value, as the loop variable changes. The group is captured by
        // reference and has to last as long as the boxes can change.
        QObject::connect(box, &QCheckBox::stateChanged,
                         [box, &group](int state) { DialogUtility::handleExclusiveCheck(box, state, group); });
        DialogUtility::setState(box, Qt::PartiallyChecked, true);
    }
    // Putting the second box into the undetermined state must not clear the first.
    EXPECT_EQ(first.checkState(), Qt::PartiallyChecked);

    // The second click hits a box that is already checked. It must stay checked, as a radio button
    // would, instead of toggling off.
    for (int clicks = 0; clicks < 2; ++clicks) {
        second.click();
        EXPECT_EQ(first.checkState(), Qt::Unchecked);
        EXPECT_EQ(second.checkState(), Qt::Checked);
    }
}

TEST(ItemDelegate, WritesBackTheSameTypeAndOnlyWhatWasTyped)
{
    // Lengths are held in centimetres and typed in inches, so typing 2 stores 2 * 2.54 = 5.08.
    OrvelLocale::setDefaultLengthUnit(LengthUnit::Inch);
    const struct {
        QVariant before;
        QString typed;
        QVariant after;
    } cases[] = {
        {QVariant::fromValue(Length{1}), "2", QVariant::fromValue(Length{5.08})},
        {QVariant::fromValue(Length{1}), "", QVariant::fromValue(Length{1})},
        {QVariant::fromValue(Length{1}), "long", QVariant::fromValue(Length{1})},
        {QVariant::fromValue(Angle{10}), "45", QVariant::fromValue(Angle{45})},
    };
    for (const auto& [before, typed, after] : cases) {
        QTableWidget table(1, 1);
        auto* delegate = OrvelItemDelegate::create(&table);
        const QModelIndex cell = table.model()->index(0, 0);
        table.model()->setData(cell, before);

        auto* editor = static_cast<QLineEdit*>(delegate->createEditor(&table, {}, cell));
        delegate->setEditorData(editor, cell);
        // Typing then replaces the text that the editor started with. With nothing to type, that
        // text stays untouched and the old value must survive.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        delegate->setModelData(editor, table.model(), cell);
        EXPECT_EQ(cell.data(), after) << typed.toStdString();
    }
}

} // namespace
} // namespace OrvelSystem
