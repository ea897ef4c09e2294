/*
 * Runs the checks behind OK and remembers the choices made. accept() asks doValidateInputs() for a
 * widget at fault; if there is one, refuse() points it out and the dialog stays open. Otherwise
 * the states of the named buttons are saved, provided that loadPreviousState() was called, and the
 * dialog closes. Loading and saving share namedChoices() and settingsGroup(), so both use the same
 * buttons and keys.
 */
#include "mainstay/OrvelDialog.h"

#include "mainstay/OrvelValidatorBase.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>
#include <QToolTip>

#include <limits>

namespace OrvelSystem {
namespace {

// Expects a text that is a number outside the range, since the last message is reached by ruling
// out the other cases.
QString rangeMessage(const OrvelValidatorBase& validator, const QString& text)
{
    const auto [minimum, maximum] = validator.valueRange();
    const auto [minimumText, maximumText] = validator.valueRangeStr();
    // The largest int as maximum stands for no upper limit, so it is left out of the message
    // unless the number exceeds even that.
    if (maximum < std::numeric_limits<int>::max())
        return OrvelDialog::tr("The value must lie between %1 and %2.").arg(minimumText, maximumText);
    // A field open upwards still has a largest number that it can hold.
    if (const auto value = validator.valueOf(text); value && *value > maximum)
        return OrvelDialog::tr("The value must be at most %1.").arg(maximumText);
    if (minimum == OrvelValidatorBase::kTinyNonNull)
        return OrvelDialog::tr("The value must be greater than zero.");
    return OrvelDialog::tr("The value must be at least %1.").arg(minimumText);
}

/// Empty when the field's text passes.
QString complaintAbout(const QLineEdit& field)
{
    // Null also for a field with some other validator or none. Qt's own check then decides, and it
    // passes a field that has neither validator nor input mask.
    const auto* validator = qobject_cast<const OrvelValidatorBase*>(field.validator());
    if (!validator)
        return field.hasAcceptableInput() ? QString() : OrvelDialog::tr("Please enter a valid value.");
    const auto verdict = validator->validAndInRange(field.text());
    if (!verdict.valid)
        return OrvelDialog::tr("Please enter a number.");
    return verdict.inRange ? QString() : rangeMessage(*validator, field.text());
}

QList<QAbstractButton*> namedChoices(const QDialog& dialog)
{
    auto buttons = dialog.findChildren<QAbstractButton*>();
    // The object name becomes the settings key, so a button without one cannot be stored, and one
    // that is not checkable has no state to store.
    buttons.removeIf([](const auto* button) { return !button->isCheckable() || button->objectName().isEmpty(); });
    return buttons;
}

} // namespace

OrvelDialog::OrvelDialog(QWidget* parent) : QDialog(parent) {}

void OrvelDialog::accept()
{
    QString message;
    // Checked before saving, so a refused dialog leaves the stored states as they were.
    if (QWidget* field = doValidateInputs(message)) {
        refuse(field, message);
        return;
    }
    if (m_remembersState)
        saveState();
    QDialog::accept();
}

void OrvelDialog::loadPreviousState()
{
    m_remembersState = true;
    QSettings settings;
    settings.beginGroup(settingsGroup());
    for (QAbstractButton* button : namedChoices(*this)) {
        // A button without a stored value keeps the state that the form gave it, as on the first
        // use of the dialog.
        if (settings.contains(button->objectName()))
            button->setChecked(settings.value(button->objectName()).toBool());
    }
}

QWidget* OrvelDialog::doValidateInputs(QString& message)
{
    // The search goes through nested widgets too and stops at the first complaint, so one field is
    // reported at a time.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        // The user could not mend a field that is greyed out or hidden.
        if (!field->isEnabledTo(this) || !field->isVisibleTo(this))
            continue;
        if (const QString complaint = complaintAbout(*field); !complaint.isEmpty()) {
            message = complaint;
            return field;
        }
    }
    return nullptr;
}

void OrvelDialog::refuse(QWidget* field, const QString& message)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    // A balloon needs a dialog on the screen. The signal below is sent either way, so a refusal
    // can be noticed without one.
    if (isVisible())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height() / 2)), message, field);
    emit inputRefused(field, message);
}

void OrvelDialog::saveState() const
{
    QSettings settings;
    settings.beginGroup(settingsGroup());
    for (const QAbstractButton* button : namedChoices(*this))
        settings.setValue(button->objectName(), button->isChecked());
}

// Setting up a form names the dialog after it.
QString OrvelDialog::settingsGroup() const
{
    // Dialogs with equal object names share their stored states, and renaming a form loses them.
    return "dialogs/" + objectName();
}

} // namespace OrvelSystem
