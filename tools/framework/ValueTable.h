// What the tables of lengths and angles have in common.
#pragma once

#include <QList>
#include <QVariant>

class QTableWidget;
class QTableWidgetItem;

namespace OrvelSystem {

/// A narrow first column of labels, movable headings, and values in the user's unit from that column on.
void setUpValueTable(QTableWidget* table, int firstValueColumn);

/// Adds the symbol of the user's unit to the headings of those columns: "Length (cm)".
void showUnitInHeadings(QTableWidget* table, const QList<int>& lengthColumns);
/// Lets the table ask for the width that shows every column that is not hidden.
void fitWidthToColumns(QTableWidget* table);

QTableWidgetItem* readOnlyCell(const QVariant& content);

/// The rows that a value typed into a cell is meant for: its own, then those selected in the same column.
QList<int> rowsOfEdit(const QTableWidget* table, int row, int column);

} // namespace OrvelSystem
