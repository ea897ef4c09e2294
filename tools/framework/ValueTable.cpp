/*
 * Prepares tables of measured values and helps with editing them. The set-up functions work on
 * columns and heading items that exist already, so the caller creates those first. The width is
 * fitted last, because it adds up the column widths that the other functions change. Nothing is
 * kept between calls; all state lives in the table.
 */
#include "tools/framework/ValueTable.h"

#include "mainstay/OrvelItemDelegate.h"
#include "mainstay/OrvelLocale.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace OrvelSystem {

void setUpValueTable(QTableWidget* table, int firstValueColumn)
{
    constexpr int kLabelColumnWidth = 50;
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsMovable(true);
    header->setSectionsClickable(false);
    header->resizeSection(0, kLabelColumnWidth);

    auto* delegate = OrvelItemDelegate::create(table);
    // Covers only the columns that the table has now; one added later gets no delegate.
    for (int column = firstValueColumn; column < table->columnCount(); ++column)
        table->setItemDelegateForColumn(column, delegate);
}

void showUnitInHeadings(QTableWidget* table, const QList<int>& lengthColumns)
{
    const QString symbol = OrvelLocale().lengthUnit().symbol();
    for (const int column : lengthColumns) {
        // A column has no heading item until one is set.
        if (QTableWidgetItem* heading = table->horizontalHeaderItem(column)) {
            // Appends to the present text, so a second call would add the symbol twice.
            heading->setText(QString("%1 (%2)").arg(heading->text(), symbol));
            // The heading is read whole, also where the values would take less room.
            const int width = table->columnWidth(column);
            table->resizeColumnToContents(column);
            // Widens but does not narrow: a column of 100 stays 100 if its contents need 70, and
            // becomes 130 if they need 130.
            table->setColumnWidth(column, std::max(width, table->columnWidth(column)));
        }
    }
}

void fitWidthToColumns(QTableWidget* table)
{
    const int frames = 2 * table->frameWidth();
    // The size hint counts even while the scroll bar is hidden, so its appearance covers no
    // column.
    const int scrollBar = table->verticalScrollBar()->sizeHint().width();
    table->setMinimumWidth(table->horizontalHeader()->length() + frames + scrollBar);
}

QTableWidgetItem* readOnlyCell(const QVariant& content)
{
    auto* cell = new QTableWidgetItem;
    cell->setData(Qt::DisplayRole, content);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

QList<int> rowsOfEdit(const QTableWidget* table, int row, int column)
{
    QList<int> rows{row};
    for (const QTableWidgetItem* cell : table->selectedItems()) {
        // The edited row is in the list already. An edit in row 2 with rows 1, 2 and 4 selected
        // gives 2 first, then 1 and 4.
        if (cell->column() == column && cell->row() != row)
            rows << cell->row();
    }
    return rows;
}

} // namespace OrvelSystem
