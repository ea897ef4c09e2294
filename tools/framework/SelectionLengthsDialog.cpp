#include "tools/framework/SelectionLengthsDialog.h"

#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelLocale.h"

#include <QShortcut>

namespace OrvelSystem {

SelectionLengthsDialog::SelectionLengthsDialog(const GradingNest& nest, const QList<double>& lengths, QWidget* parent)
    : FormDialog(parent), m_sizes(tableLengths, checkSpecial, nest, lengths.size())
{
    loadPreviousState();
    m_sizes.link({LengthColumn, DifferenceColumn, StepColumn});
    m_sizes.setValues(lengths);

    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, buttonCopy, &QPushButton::click);
    connect(buttonCopy, &QPushButton::clicked, this, &SelectionLengthsDialog::copySelection);
    connect(tableLengths, &QTableWidget::itemSelectionChanged, this, &SelectionLengthsDialog::updateCopyButton);
    updateCopyButton();
}

void SelectionLengthsDialog::updateCopyButton()
{
    buttonCopy->setEnabled(m_sizes.selectedLengthColumn() != SizeTable::kNone);
}

void SelectionLengthsDialog::copySelection() const
{
    const int column = m_sizes.selectedLengthColumn();
    QStringList lines;
    for (const int row : m_sizes.selectedRows())
        lines << OrvelLocale().formatLength(m_sizes.length(row, column));
    OrvelApplication::instance()->clipboard()->setText(lines.join("\r\n"));
}

} // namespace OrvelSystem
