/*
 * Two dialogs edit the widths and notches of a seam allowance, with one width row for a constant
 * type and two for a variable one. The first works with definite values, while the second also
 * shows and returns undetermined ones, as partial checks and empty fields. In both, setupUi
 * connects the on_ slots by widget name, and these slots switch the rows whenever the type
 * changes, so a widget and its slot must be renamed together.
 */
#include "tools/features/SeamAllowanceDialogs.h"

#include "mainstay/DialogUtility.h"
#include "tools/framework/OptionalLength.h"
#include "ui_SeamAllowance.h"
#include "ui_SewingInfo.h"

namespace OrvelSystem {
namespace {

// Serves both forms, so they must use the same names for the two labels and the second field.
void showWidthRows(auto& ui, const QString& firstLabel, bool both)
{
    // The shorter label of a constant width must not pull the field to the left.
    if (!both && ui.labelValue1->minimumWidth() == 0)
        ui.labelValue1->setMinimumWidth(ui.labelValue1->sizeHint().width());
    // Must follow the measuring above, which needs the width of the text the label had before. A
    // minimum width that is already set is not measured again.
    ui.labelValue1->setText(firstLabel);
    ui.labelValue2->setVisible(both);
    ui.editValue2->setVisible(both);
}

} // namespace

SeamAllowanceDialog::SeamAllowanceDialog(const SeamAllowanceInfo& info, QWidget* parent)
    : OrvelDialog(parent), m_ui(std::make_unique<Ui_SeamAllowance>())
{
    m_ui->setupUi(this);
    setUpLengthField(m_ui->editValue1, info.width1, kPositive);
    setUpLengthField(m_ui->editValue2, info.width2, kPositive);
    m_ui->checkNotch1->setChecked(info.notch1);
    m_ui->checkNotch2->setChecked(info.notch2);
    m_ui->checkNotchFollow->setChecked(info.followNotchOrientation);
    (info.isConstant() ? m_ui->checkConstant : m_ui->checkVariable)->setChecked(true);
    focusAndSelect(m_ui->editValue1);
}

// Defined here, where the form's type is complete, because unique_ptr needs that to delete it.
SeamAllowanceDialog::~SeamAllowanceDialog() = default;

SeamAllowanceInfo SeamAllowanceDialog::info() const
{
    // A constant allowance gives its one width twice, so what is left in the hidden second field
    // never gets out: 10 and a hidden 15 give 10 and 10.
    return {lengthOf(m_ui->editValue1),
            lengthOf(m_ui->checkConstant->isChecked() ? m_ui->editValue1 : m_ui->editValue2),
            m_ui->checkNotch1->isChecked(), m_ui->checkNotch2->isChecked(), m_ui->checkNotchFollow->isChecked()};
}

void SeamAllowanceDialog::on_checkConstant_toggled(bool checked)
{
    // The signal also comes when the button loses its check; the other button's slot then sets the
    // rows.
    if (checked)
        showWidthRows(*m_ui, tr("Value:"), false);
}

void SeamAllowanceDialog::on_checkVariable_toggled(bool checked)
{
    if (checked)
        showWidthRows(*m_ui, tr("Value on Side 1:"), true);
}

SewingInfoDialog::SewingInfoDialog(const SewingInfo& info, QWidget* parent)
    : OrvelDialog(parent), m_ui(std::make_unique<Ui_SewingInfo>())
{
    m_ui->setupUi(this);
    // The mirror image of the variable state: checked gives unchecked and the reverse, while an
    // undetermined type leaves both boxes partially checked.
    const Qt::CheckState constant = info.variable == Qt::PartiallyChecked ? Qt::PartiallyChecked
                                    : info.variable == Qt::Checked        ? Qt::Unchecked
                                                                          : Qt::Checked;
    // Their slots show the rows that go with the type.
    DialogUtility::setState(m_ui->checkVariable, info.variable, true);
    DialogUtility::setState(m_ui->checkConstant, constant, true);
    setUpOptionalLengthField(m_ui->editValue1, info.width1, kPositive);
    setUpOptionalLengthField(m_ui->editValue2, info.width2, kPositive);
    DialogUtility::setState(m_ui->checkNotch1, info.notch1, true);
    DialogUtility::setState(m_ui->checkNotch2, info.notch2, true);
    DialogUtility::setState(m_ui->checkNotchFollow, info.followNotchOrientation, true);
    setOkEnabled(m_ui->buttonBox, !info.readOnly);
    focusAndSelect(m_ui->editValue1);
}

SewingInfoDialog::~SewingInfoDialog() = default;

void SewingInfoDialog::getInfo(SewingInfo& info) const
{
    info.variable = m_ui->checkVariable->checkState();
    info.width1 = optionalLengthOf(m_ui->editValue1);
    // For a constant type the second field is hidden, and its text must not pass for a width.
    info.width2 = info.variable == Qt::Unchecked ? kUndeterminedLength : optionalLengthOf(m_ui->editValue2);
    info.notch1 = m_ui->checkNotch1->checkState();
    info.notch2 = m_ui->checkNotch2->checkState();
    info.followNotchOrientation = m_ui->checkNotchFollow->checkState();
}

QWidget* SewingInfoDialog::doValidateInputs(QString& message)
{
    // The types are checked anew at each validation, since the user may have changed them. The
    // first width is needed as soon as the type is known, the second only for a type that is
    // definitely variable.
    allowEmpty(m_ui->editValue1, m_ui->checkConstant->checkState() == Qt::PartiallyChecked);
    allowEmpty(m_ui->editValue2, m_ui->checkVariable->checkState() != Qt::Checked);
    return OrvelDialog::doValidateInputs(message);
}

void SewingInfoDialog::on_checkConstant_stateChanged(int state)
{
    DialogUtility::handleExclusiveCheck(m_ui->checkConstant, state, {m_ui->checkVariable});
    // Read from the box and not from the argument, so that the test sees the state after the
    // exclusive check has been handled.
    if (m_ui->checkConstant->checkState() == Qt::Checked)
        showWidthRows(*m_ui, tr("Value:"), false);
}

void SewingInfoDialog::on_checkVariable_stateChanged(int state)
{
    DialogUtility::handleExclusiveCheck(m_ui->checkVariable, state, {m_ui->checkConstant});
    // An undetermined type counts as variable here, so both rows are shown for it.
    if (m_ui->checkVariable->checkState() != Qt::Unchecked)
        showWidthRows(*m_ui, tr("Value on Side 1:"), true);
}

} // namespace OrvelSystem
