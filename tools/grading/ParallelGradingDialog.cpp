/*
 * Fills in a table with one row for each size and returns the distances of the checked ones. The
 * constructor sets up the rows first, then restores the earlier state, and only then connects the
 * signals. From there on the selection and the check marks drive the text and state of one button,
 * which checks or unchecks all selected rows together.
 */
#include "tools/grading/ParallelGradingDialog.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

constexpr int kSizeColumnWidth = 100;
constexpr int kNameColumnWidth = 120;

} // namespace

ParallelGradingDialog::ParallelGradingDialog(const GradingNest& nest, QWidget* parent)
    : FormDialog(parent), m_sizes(tableDistance, checkSpecial, nest, nest.sizeCount())
{
    tableDistance->setColumnWidth(SizeTable::SizeColumn, kSizeColumnWidth);
    tableDistance->setColumnWidth(SizeTable::BreakColumn, kNameColumnWidth);
    tableDistance->setColumnWidth(SizeTable::SpecialColumn, kNameColumnWidth);
    for (int row = 0; row < m_sizes.rowCount(); ++row)
        setUpRow(row);
    m_sizes.link({.value = DistanceColumn, .step = StepColumn});
    m_sizes.allowEditing();

    loadPreviousState();
    // The signals are not connected yet, so the restored state has to be applied to the columns
    // and the button by hand.
    showSteps(checkStep->isChecked());
    updateCheckButton();
    connect(checkStep, &QCheckBox::toggled, this, &ParallelGradingDialog::showSteps);
    connect(buttonCheck, &QPushButton::clicked, this, &ParallelGradingDialog::checkOrUncheckSelection);
    connect(tableDistance, &QTableWidget::itemSelectionChanged, this, &ParallelGradingDialog::updateCheckButton);
    // A check mark set in a cell also arrives as a change of that cell.
    connect(tableDistance, &QTableWidget::cellChanged, this, &ParallelGradingDialog::updateCheckButton);
}

QMap<SizeNumber, double> ParallelGradingDialog::distances() const
{
    QMap<SizeNumber, double> distances;
    for (int row = 0; row < m_sizes.rowCount(); ++row) {
        // Distances are read from their own column even while it is hidden and the steps show
        // instead.
        if (row != m_sizes.mediumRow() && sizeCell(row)->checkState() == Qt::Checked)
            distances.insert(SizeNumber(sizeCell(row)->text().toInt()), m_sizes.length(row, DistanceColumn));
    }
    return distances;
}

// The medium size is what the others are measured from, so its row is inert.
void ParallelGradingDialog::setUpRow(int row)
{
    const bool isMedium = row == m_sizes.mediumRow();
    sizeCell(row)->setCheckState(isMedium ? Qt::Unchecked : Qt::Checked);
    for (int column = 0; column < tableDistance->columnCount(); ++column) {
        QTableWidgetItem* cell = tableDistance->item(row, column);
        // Relies on an item in each column of the row, since none is tested for null.
        cell->setFlags(cell->flags().setFlag(Qt::ItemIsEnabled, !isMedium));
    }
}

void ParallelGradingDialog::showSteps(bool steps)
{
    tableDistance->setColumnHidden(DistanceColumn, steps);
    tableDistance->setColumnHidden(StepColumn, !steps);
}

bool ParallelGradingDialog::selectionHasUnchecked() const
{
    // One unchecked row is enough. With two of three selected rows checked, the button first
    // checks all three, and the next click unchecks them.
    return std::ranges::any_of(m_sizes.selectedRows(),
                               [this](int row) { return sizeCell(row)->checkState() == Qt::Unchecked; });
}

void ParallelGradingDialog::updateCheckButton()
{
    buttonCheck->setEnabled(!m_sizes.selectedRows().isEmpty());
    // With nothing selected the disabled button keeps its last text.
    if (buttonCheck->isEnabled())
        buttonCheck->setText(selectionHasUnchecked() ? tr("Check") : tr("Uncheck"));
}

void ParallelGradingDialog::checkOrUncheckSelection()
{
    // Settled before the loop, because each row that changes could change the answer for the rows
    // after it.
    const Qt::CheckState state = selectionHasUnchecked() ? Qt::Checked : Qt::Unchecked;
    for (const int row : m_sizes.selectedRows())
        sizeCell(row)->setCheckState(state);
}

} // namespace OrvelSystem
