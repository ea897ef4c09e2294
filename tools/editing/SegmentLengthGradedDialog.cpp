/*
 * Keeps a table of lengths in step with a modifier given from outside. A double click, the button
 * and a paste all end in modify(), which hands over the lengths, the row and the request. The
 * table is filled again only when the modifier agrees, so a refused change leaves the old lengths
 * on show.
 */
#include "tools/editing/SegmentLengthGradedDialog.h"

#include "tools/editing/SegmentLengthDialog.h"

namespace OrvelSystem {
namespace {

enum Column { LengthColumn = SizeTable::FirstLengthColumn, DifferenceColumn, StepColumn };

} // namespace

SegmentLengthGradedDialog::SegmentLengthGradedDialog(const GradingNest& nest, const QList<double>& lengths,
                                                     SegmentLengthCommand::Modifier modify, QWidget* parent)
    : FormDialog(parent), m_modify(std::move(modify)), m_table(tableLengths, checkSpecial, nest, lengths.size())
{
    loadPreviousState();
    m_table.link({LengthColumn, DifferenceColumn, StepColumn});
    m_table.setValues(lengths);

    buttonModify->setEnabled(false);
    buttonPaste->setEnabled(false);
    if (m_modify && m_table.mediumRow() != SizeTable::kNone)
        allowChanges();
    else
        setOkEnabled(buttonBox, false);
}

void SegmentLengthGradedDialog::allowChanges()
{
    connect(tableLengths, &QTableWidget::itemSelectionChanged, &m_table,
            [this] { buttonModify->setEnabled(m_table.selectedRows().size() == 1); });
    // The button is enabled only while exactly one row is selected, so first() has a row to give.
    connect(buttonModify, &QPushButton::clicked, this, [this] { modifyItem(m_table.selectedRows().first()); });
    connect(tableLengths, &QTableWidget::cellDoubleClicked, this, &SegmentLengthGradedDialog::modifyItem);
    m_table.allowPasting(buttonPaste, {.inRowOrder = true,
                                       .positiveValues = true,
                                       .apply = std::bind_front(&SegmentLengthGradedDialog::paste, this)});
}

void SegmentLengthGradedDialog::modifyItem(int row)
{
    SegmentLengthDialog dialog(false, m_table.length(row, LengthColumn), this);
    if (confirmed(dialog))
        modify(dialog.param(), row);
}

// Row by row, so that a step is measured from the length that its neighbour has just been given.
void SegmentLengthGradedDialog::paste(int column, const SizeTable::Entries& entries)
{
    // A pasted value becomes a difference: when valueFor() gives 105 for a row of 100, 5 is added.
    // Both terms are read anew for each entry, as the previous modify() may have refilled the
    // table.
    for (const SizeTable::Entry& entry : entries)
        modify({.lengthToAdd = m_table.valueFor(column, entry) - m_table.length(entry.row, LengthColumn)}, entry.row);
}

void SegmentLengthGradedDialog::modify(const SegmentLengthCommand::Param& param, int row)
{
    QList<double> lengths = m_table.values();
    // A list with fewer lengths than the table has rows is turned down as well.
    if (m_modify(param, row, lengths) && lengths.size() >= m_table.rowCount())
        m_table.setValues(lengths);
}

} // namespace OrvelSystem
