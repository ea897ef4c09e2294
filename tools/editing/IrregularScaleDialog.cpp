/*
 * Holds each row's offset twice, as X and Y and as distance and angle, and keeps the two in step.
 * An edit reaches spreadEdit(), which writes the typed value to the rows of the edit and
 * recomputes the other pair in each. The result is read from X and Y alone, so an edited distance
 * or angle counts only through that step.
 */
#include "tools/editing/IrregularScaleDialog.h"

#include "mainstay/Length.h"
#include "tools/framework/ValueTable.h"

namespace OrvelSystem {
namespace {

enum Column { NumberColumn, XColumn, YColumn, DistanceColumn, AngleColumn };

double getValue(const QTableWidget* table, int row, int column)
{
    const QVariant content = table->item(row, column)->data(Qt::DisplayRole);
    return column == AngleColumn ? content.value<Angle>().value : content.value<Length>().value;
}

// The type stored has to be the one that getValue() asks for in that column, as a QVariant that
// cannot convert gives a default value instead.
void setValue(QTableWidget* table, int row, int column, double value)
{
    table->item(row, column)
        ->setData(Qt::DisplayRole,
                  column == AngleColumn ? QVariant::fromValue(Angle{value}) : QVariant::fromValue(Length{value}));
}

Point2D offsetIn(const QTableWidget* table, int row)
{
    return {getValue(table, row, XColumn), getValue(table, row, YColumn)};
}

void updateOtherPair(QTableWidget* table, int row, int editedColumn)
{
    if (editedColumn == XColumn || editedColumn == YColumn) {
        // X 3 and Y 4 give a distance of 5.
        setValue(table, row, DistanceColumn, offsetIn(table, row).module());
        setValue(table, row, AngleColumn, offsetIn(table, row).angle());
    } else {
        const Point2D offset =
            Point2D(getValue(table, row, DistanceColumn), 0.0).rotated(getValue(table, row, AngleColumn));
        setValue(table, row, XColumn, offset.x);
        setValue(table, row, YColumn, offset.y);
    }
}

} // namespace

IrregularScaleDialog::IrregularScaleDialog(int rows, QWidget* parent) : FormDialog(parent)
{
    setUpValueTable(tableOffset, XColumn);
    showUnitInHeadings(tableOffset, {XColumn, YColumn, DistanceColumn});
    for (int row = 0; row < rows; ++row) {
        tableOffset->insertRow(row);
        tableOffset->setItem(row, NumberColumn, readOnlyCell(QString::number(row + 1)));
        for (int column = XColumn; column <= AngleColumn; ++column) {
            tableOffset->setItem(row, column, new QTableWidgetItem);
            setValue(tableOffset, row, column, 0.0);
        }
    }
    // Connected only once the cells are filled. Otherwise filling the first cell would start an
    // edit that reads cells of the row that do not exist yet.
    connect(tableOffset, &QTableWidget::cellChanged, this, &IrregularScaleDialog::spreadEdit);
}

QList<Point2D> IrregularScaleDialog::offsets() const
{
    QList<Point2D> result;
    for (int row = 0; row < tableOffset->rowCount(); ++row)
        result << offsetIn(tableOffset, row);
    return result;
}

void IrregularScaleDialog::spreadEdit(int row, int column)
{
    // Writing the cells would emit cellChanged again and bring the dialog back in here for each of
    // them.
    const QSignalBlocker quiet(tableOffset);
    const double typed = getValue(tableOffset, row, column);
    for (const int target : rowsOfEdit(tableOffset, row, column)) {
        setValue(tableOffset, target, column, typed);
        updateOtherPair(tableOffset, target, column);
    }
}

} // namespace OrvelSystem
