#include "tools/framework/ValueTable.h"

#include "mainstay/OrvelItemDelegate.h"
#include "mainstay/OrvelLocale.h"

#include <QHeaderView>
#include <QTableWidget>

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
    for (int column = firstValueColumn; column < table->columnCount(); ++column)
        table->setItemDelegateForColumn(column, delegate);
}

void showUnitInHeadings(QTableWidget* table, const QList<int>& lengthColumns)
{
    const QString symbol = OrvelLocale().lengthUnit().symbol();
    for (const int column : lengthColumns) {
        if (QTableWidgetItem* heading = table->horizontalHeaderItem(column))
            heading->setText(QString("%1 (%2)").arg(heading->text(), symbol));
    }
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
        if (cell->column() == column && cell->row() != row)
            rows << cell->row();
    }
    return rows;
}

} // namespace OrvelSystem
