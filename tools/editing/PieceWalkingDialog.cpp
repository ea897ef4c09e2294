/*
 * Sets the lengths of two seams against each other, one row for each size shown, and lets a length
 * or the difference be edited. The stored seams are what counts, and showRow() writes the table
 * from them. An edit passes through spreadEdit() to updateValue(), which stores it or refuses it,
 * and then on to the other rows of that edit.
 */
#include "tools/editing/PieceWalkingDialog.h"

#include "tools/framework/ValueTable.h"

#include <QSettings>

#include <algorithm>

namespace OrvelSystem {
namespace {

enum Column { AColumn = SizeTable::FirstLengthColumn, BColumn, DifferenceColumn };

constexpr auto kShowSpecialKey = "panels/PieceWalking/checkSpecial";

QList<GradingSize> sizesShown(const GradingNest& nest, qsizetype countA, qsizetype countB)
{
    // A single length is shown for the medium size alone. Otherwise the shorter list sets the
    // number of rows, so that every row has a length in both seams: 5 and 4 lengths give 4 rows.
    const QList<GradingSize> sizes = countA == 1 ? QList{nest.getSize(nest.mediumSize())} : nest.sizeList();
    return sizes.mid(0, std::min(countA, countB));
}

} // namespace

// The table counts the lengths in m_a and m_b, which therefore have to be initialised before it.
PieceWalkingDialog::PieceWalkingDialog(const GradingNest& nest, Seam a, Seam b, QWidget* parent)
    : FormDialog(parent), m_a(std::move(a)), m_b(std::move(b)),
      m_table(tableLength, checkSpecial, sizesShown(nest, m_a.lengths.size(), m_b.lengths.size()), nest.mediumSize())
{
    for (const int column : {SizeTable::BreakColumn, SizeTable::SpecialColumn})
        tableLength->setColumnWidth(column, tableLength->columnWidth(AColumn));
    for (int row = 0; row < m_table.rowCount(); ++row)
        showRow(row);
    const bool adjustable = !m_a.fixed || !m_b.fixed;
    for (const auto& [column, editable] :
         {std::pair(AColumn, !m_a.fixed), {BColumn, !m_b.fixed}, {DifferenceColumn, adjustable}}) {
        if (editable)
            m_table.setEditable(column);
    }
    // With both seams fixed or no row to show, there is nothing to confirm.
    setOkEnabled(buttonBox, adjustable && m_table.rowCount() > 0);
    checkSpecial->setChecked(QSettings().value(kShowSpecialKey, false).toBool());

    connect(tableLength, &QTableWidget::cellChanged, this, &PieceWalkingDialog::spreadEdit);
    for (const QCheckBox* box : m_options.boxes())
        connect(box, &QCheckBox::clicked, this, [this] { m_options.updateChecksState(false); });
}

PieceWalkingDialog::~PieceWalkingDialog()
{
    // Saved as the dialog goes, so cancelling keeps this choice too.
    QSettings().setValue(kShowSpecialKey, checkSpecial->isChecked());
}

void PieceWalkingDialog::spreadEdit(int row, int column)
{
    const double typed = m_table.length(row, column);
    // The edited row is judged first, and a refusal there leaves the other rows alone. After that
    // each row is judged by its own lengths.
    if (!updateValue(row, column, typed))
        return;
    for (const int target : rowsOfEdit(tableLength, row, column))
        updateValue(target, column, typed);
}

bool PieceWalkingDialog::updateValue(int row, int column, double value)
{
    double a = m_a.lengths[row];
    double b = m_b.lengths[row];
    // The difference is A less B, and B gives way unless it is fixed. With A 100 and B 98, a typed
    // difference of 5 makes B 95, or A 103 if B is fixed.
    if (column == AColumn)
        a = value;
    else if (column == BColumn)
        b = value;
    else if (m_b.fixed)
        a = b + value;
    else
        b = a - value;

    // A seam that the edit leaves as it was is not judged again, so that a seam of no length in some size does not
    // keep the other one from being set.
    const bool acceptable = (column == BColumn || a > kEpsilon) && (column == AColumn || b > kEpsilon);
    if (acceptable) {
        m_a.lengths[row] = a;
        m_b.lengths[row] = b;
    }
    // Shown after a refusal too, which puts the stored lengths back in place of the typed value.
    showRow(row);
    return acceptable;
}

void PieceWalkingDialog::showRow(int row)
{
    m_table.setLength(row, AColumn, m_a.lengths[row]);
    m_table.setLength(row, BColumn, m_b.lengths[row]);
    m_table.setLength(row, DifferenceColumn, m_a.lengths[row] - m_b.lengths[row]);
}

} // namespace OrvelSystem
