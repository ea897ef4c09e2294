/*
 * Works widgets and modal dialogs in place of a user. The watcher hands each dialog to onDialog,
 * which takes the next script from the queue, runs it and rejects the dialog if it is still open,
 * so that exec returns. answer builds on answerWith and that on cancel, which does the queueing;
 * the first two merely wrap the script so that OK is pressed after it. Scripts have to be queued
 * before the code that opens the dialogs runs. fill, shownText and pressOk need no queue and work
 * on a form directly.
 */
#include "support/DialogAnswers.h"

#include "mainstay/OrvelDialog.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <optional>

namespace OrvelSystem::Testing {
namespace {

// Refers to a live table and is meant for use at once: a change of the model's rows or columns can
// leave the index stale.
struct Cell {
    QTableView& table;
    QModelIndex index;
};

// "tableLength[2,3]" gives row 2, column 3 of tableLength. Nothing is returned only when the name
// has no such form; an unknown table throws in child, and a cell outside the table comes back with
// an invalid index.
std::optional<Cell> cellNamed(const QWidget& form, const QString& name)
{
    static const QRegularExpression tableRowColumn(R"(^(\w+)\[(\d+), *(\d+)\]$)");
    const auto match = tableRowColumn.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    auto& table = child<QTableView>(form, match.captured(1));
    return Cell{table, table.model()->index(match.captured(2).toInt(), match.captured(3).toInt())};
}

void typeOver(QLineEdit& edit, const QString& text)
{
    // Inserting over the selection passes through the edit's validator, which setText would
    // bypass.
    edit.selectAll();
    edit.insert(text);
}

void typeInto(const Cell& cell, const QString& text)
{
    // An invalid index has no flags, so this also catches a cell that does not exist. The ASSERT
    // macros leave just this function; fill goes on with the next field.
    ASSERT_TRUE(cell.index.flags().testFlag(Qt::ItemIsEditable)) << "the cell is missing or cannot be edited";
    QAbstractItemDelegate* delegate = cell.table.itemDelegateForIndex(cell.index);
    // The viewport is the editor's parent, but the editor is deleted here first, which takes it
    // off the parent's list.
    const std::unique_ptr<QWidget> editor(delegate->createEditor(cell.table.viewport(), {}, cell.index));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_TRUE(edit) << "the cell's editor is no line edit";
    // Has to come before the typing, since it fills the editor with the cell's present value.
    delegate->setEditorData(edit, cell.index);
    typeOver(*edit, text);
    delegate->setModelData(edit, cell.table.model(), cell.index);
}

void clickInto(QAbstractButton& button, bool checked)
{
    // A push button has no state to reach, so the wanted value is ignored.
    if (!button.isCheckable()) {
        button.click();
        return;
    }
    // An undetermined box counts as checked, and may be two clicks away from either state.
    const auto* box = qobject_cast<QCheckBox*>(&button);
    const auto isThere = [&] {
        return button.isChecked() == checked && !(box && box->checkState() == Qt::PartiallyChecked);
    };
    // Clicks on a three-state box go from unchecked to undetermined to checked and round again, so
    // two always suffice. A radio button that is on stays on when clicked, and asking it to be off
    // ends in the failure below.
    for (int clicks = 0; clicks < 2 && !isThere(); ++clicks)
        button.click();
    EXPECT_TRUE(isThere()) << "clicking does not give it that state";
}

void choose(QComboBox& combo, const QVariant& entry)
{
    // Only an int is an index; "3" as a string is looked up among the texts. A text that is not
    // listed can still be typed if the box is editable.
    const int index = entry.typeId() == QMetaType::Int ? entry.toInt() : combo.findText(entry.toString());
    if (index < 0 && combo.isEditable()) {
        typeOver(*combo.lineEdit(), entry.toString());
        return;
    }
    ASSERT_TRUE(index >= 0 && index < combo.count()) << "no such entry";
    combo.setCurrentIndex(index);
    // setCurrentIndex does not send this signal, which stands for a choice by the user, so slots
    // connected to it would not run.
    emit combo.activated(index);
}

void fillOne(QWidget& form, const Field& field)
{
    SCOPED_TRACE(field.name.toStdString());
    if (const auto cell = cellNamed(form, field.name)) {
        typeInto(*cell, field.value.toString());
        return;
    }
    auto& widget = child<QWidget>(form, field.name);
    // isVisibleTo asks whether the widget would show if the form did, so forms that were never
    // shown can be filled as well.
    ASSERT_TRUE(widget.isEnabled() && widget.isVisibleTo(&form)) << "the widget is disabled or hidden";
    // The last branch covers spin boxes and the like; setProperty returns false for a class that
    // declares no "value".
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        typeOver(*edit, field.value.toString());
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        clickInto(*button, field.value.toBool());
    else if (auto* combo = qobject_cast<QComboBox*>(&widget))
        choose(*combo, field.value);
    else if (qobject_cast<QPlainTextEdit*>(&widget) || qobject_cast<QTextEdit*>(&widget))
        widget.setProperty("plainText", field.value);
    else
        EXPECT_TRUE(widget.setProperty("value", field.value)) << "the widget takes no value";
}

// Goes by role, not caption, so Save counts as well as OK. Without such a button, as in a box with
// Yes and No, the result is nullptr and pressOk calls accept instead.
QAbstractButton* okButton(const QDialog& dialog)
{
    for (const auto* box : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                return button;
        }
    }
    return nullptr;
}

void acceptOrFail(QDialog& dialog)
{
    QString complaint = "OK is disabled";
    // Being the connection's context, it ends the connection on return, before complaint, which
    // the lambda refers to, is gone.
    const QObject listener;
    if (const auto* checked = qobject_cast<OrvelDialog*>(&dialog)) {
        QObject::connect(checked, &OrvelDialog::inputRefused, &listener,
                         [&](QWidget* field, const QString& why) { complaint = field->objectName() + ": " + why; });
    }
    if (!pressOk(dialog))
        ADD_FAILURE() << "\"" << qPrintable(dialog.windowTitle()) << "\" stays open; " << qPrintable(complaint);
}

} // namespace

void fill(QWidget& form, const Fields& fields)
{
    // The order counts: a check box that enables an edit has to come before it.
    for (const Field& field : fields)
        fillOne(form, field);
}

QString shownText(const QWidget& form, const QString& name)
{
    if (const auto cell = cellNamed(form, name)) {
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(cell->table.itemDelegateForIndex(cell->index));
        // Asks the delegate, as the table does when painting, so that the text has the format
        // shown and not the raw value.
        return delegate->displayText(cell->index.data(), cell->table.locale());
    }
    const auto& widget = child<QWidget>(form, name);
    for (const char* property : {"text", "currentText", "plainText"}) {
        // An invalid variant means that the class has no such property; an empty text is valid and
        // is returned as the answer.
        if (const QVariant text = widget.property(property); text.isValid())
            return text.toString();
    }
    return {};
}

bool pressOk(QDialog& dialog)
{
    // Clears what an earlier run left behind. For a dialog that was never shown the result is the
    // only sign that it was accepted.
    dialog.setResult(QDialog::Rejected);
    if (QAbstractButton* button = okButton(dialog))
        button->click();
    else
        dialog.accept();
    return !dialog.isVisible() && dialog.result() != QDialog::Rejected;
}

void savePicture(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVEL_PICTURES");
    // A slash in the name would otherwise point into a subfolder.
    if (!folder.isEmpty() && QDir().mkpath(folder))
        widget.grab().save(QDir(folder).filePath(QString(name).replace('/', '-') + ".png"));
}

// The callback holds this. The watcher is the last member, so it is built after the queue and
// destroyed before it.
DialogAnswers::DialogAnswers() : m_watcher([this](QDialog& dialog) { onDialog(dialog); }) {}

DialogAnswers::~DialogAnswers()
{
    EXPECT_EQ(m_scripts.size(), 0U) << "a dialog that was expected never opened";
}

DialogAnswers& DialogAnswers::answer(Fields fields)
{
    return answerWith([fields = std::move(fields)](QDialog& dialog) { fill(dialog, fields); });
}

DialogAnswers& DialogAnswers::answerWith(DialogScript script)
{
    return cancel([script = std::move(script)](QDialog& dialog) {
        script(dialog);
        // The script may have closed the dialog itself; pressing OK then would report a failure
        // for nothing.
        if (dialog.isVisible())
            acceptOrFail(dialog);
    });
}

DialogAnswers& DialogAnswers::cancel(DialogScript script)
{
    m_scripts.push_back(script ? std::move(script) : [](QDialog&) {});
    return *this;
}

void DialogAnswers::onDialog(QDialog& dialog)
{
    ++m_dialogsSeen;
    // Taken before the script runs, so the picture shows the dialog as it opened.
    savePicture(dialog, "dialog-" + dialog.objectName());
    if (m_scripts.empty()) {
        EXPECT_TRUE(m_cancelsAny) << "unexpected dialog \"" << qPrintable(dialog.windowTitle()) << "\" "
                                  << qPrintable(dialog.property("text").toString());
    } else {
        // Taken off the queue before it runs: if the script opens another dialog, this method is
        // entered again and has to find the next script in front.
        const DialogScript script = std::move(m_scripts.front());
        m_scripts.pop_front();
        // Reports what a script throws, such as child for a missing widget, instead of letting it
        // pass through Qt's event handling.
        try {
            script(dialog);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
    if (dialog.isVisible())
        dialog.reject();
}

} // namespace OrvelSystem::Testing
