#include "tools/framework/SizeTable.h"

#include "mainstay/Length.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelLocale.h"
#include "mainstay/Utility.h"
#include "tools/framework/ValueTable.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace OrvelSystem {
namespace {

constexpr int kNameColumnWidth = 100;

void setUpColumns(QTableWidget* table)
{
    setUpValueTable(table, SizeTable::FirstLengthColumn);
    QList<int> lengthColumns;
    for (int column = SizeTable::FirstLengthColumn; column < table->columnCount(); ++column)
        lengthColumns << column;
    showUnitInHeadings(table, lengthColumns);
    table->setColumnWidth(SizeTable::BreakColumn, kNameColumnWidth);
    table->setColumnWidth(SizeTable::SpecialColumn, kNameColumnWidth);
}

void appendRow(QTableWidget* table, const GradingSize& size)
{
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, SizeTable::SizeColumn, readOnlyCell(QString::number(size.number.value)));
    table->setItem(row, SizeTable::BreakColumn, readOnlyCell(size.sizeBreak.toString()));
    table->setItem(row, SizeTable::SpecialColumn, readOnlyCell(size.name));
    for (int column = SizeTable::FirstLengthColumn; column < table->columnCount(); ++column)
        table->setItem(row, column, readOnlyCell(QVariant::fromValue(Length{})));
}

/// The first copied column; nothing unless all of it is lengths.
QList<double> clipboardLengths()
{
    QList<double> lengths;
    for (const QString& text : OrvelApplication::instance()->clipboard()->getStringMatrix().value(0)) {
        const auto number = OrvelLocale().parseLength(text);
        if (!number.ok())
            return {};
        lengths << number.value;
    }
    return lengths;
}

} // namespace

QString sizeLabel(const GradingSize& size)
{
    return size.name.isEmpty() ? QString::number(size.number.value) : size.name;
}

SizeTable::SizeTable(QTableWidget* table, QAbstractButton* showSpecial, const QList<GradingSize>& sizes,
                     SizeNumber medium)
    : m_table(table)
{
    setUpColumns(table);
    const QSignalBlocker quiet(table);
    for (const GradingSize& size : sizes) {
        if (size.number == medium)
            m_mediumRow = rowCount();
        appendRow(table, size);
    }

    const auto showNames = [table](bool special) {
        table->setColumnHidden(BreakColumn, special);
        table->setColumnHidden(SpecialColumn, !special);
    };
    connect(showSpecial, &QAbstractButton::toggled, this, showNames);
    showNames(showSpecial->isChecked());
    fitWidthToColumns(table);
}

SizeTable::SizeTable(QTableWidget* table, QAbstractButton* showSpecial, const GradingNest& nest, qsizetype rowLimit)
    : SizeTable(table, showSpecial, nest.sizeList().mid(0, rowLimit), nest.mediumSize())
{}

int SizeTable::rowCount() const
{
    return m_table->rowCount();
}

double SizeTable::length(int row, int column) const
{
    return m_table->item(row, column)->data(Qt::DisplayRole).value<Length>().value;
}

QList<double> SizeTable::lengths(int column) const
{
    QList<double> lengths;
    for (int row = 0; row < rowCount(); ++row)
        lengths << length(row, column);
    return lengths;
}

void SizeTable::setLength(int row, int column, double length)
{
    const QSignalBlocker quiet(m_table);
    m_table->item(row, column)->setData(Qt::DisplayRole, QVariant::fromValue(Length{length}));
}

void SizeTable::setEditable(int column)
{
    const QSignalBlocker quiet(m_table);
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* cell = m_table->item(row, column);
        cell->setFlags(cell->flags().setFlag(Qt::ItemIsEditable, !isFixed(row, column)));
    }
}

void SizeTable::setValues(const QList<double>& values)
{
    for (int row = 0; row < rowCount(); ++row)
        setLength(row, m_linked.value, values.at(row));
    updateDerived();
}

double SizeTable::valueFor(int column, Entry entry) const
{
    if (column == m_linked.value)
        return entry.length;
    return entry.length + length(column == m_linked.step ? innerNeighbour(entry.row) : m_mediumRow, m_linked.value);
}

void SizeTable::enter(int column, const Entries& entries)
{
    const bool loneStep = column == m_linked.step && entries.size() == 1 && !isFixed(entries[0].row, column);
    for (const Entry& entry : outwards(column, loneStep ? withStepsBeyond(entries[0]) : entries))
        setLength(entry.row, m_linked.value, valueFor(column, entry));
    updateDerived();
}

void SizeTable::allowEditing()
{
    for (const int column : {m_linked.value, m_linked.difference, m_linked.step}) {
        if (column != kNone)
            setEditable(column);
    }
    connect(m_table, &QTableWidget::cellChanged, this, &SizeTable::spreadEdit);
}

void SizeTable::allowPasting(QAbstractButton* button, PasteRules rules)
{
    const auto updateButton = [=, this] { button->setEnabled(!clipboardEntries(rules).isEmpty()); };
    connect(m_table, &QTableWidget::itemSelectionChanged, this, updateButton);
    connect(OrvelApplication::instance()->clipboard(), &OrvelClipboard::changed, this, updateButton);
    updateButton();

    connect(new QShortcut(QKeySequence::Paste, m_table->window()), &QShortcut::activated, button,
            &QAbstractButton::click);
    connect(button, &QAbstractButton::clicked, this, [=, this] {
        const int column = selectedLengthColumn();
        if (rules.apply)
            rules.apply(column, outwards(column, clipboardEntries(rules)));
        else
            enter(column, clipboardEntries(rules));
    });
}

int SizeTable::selectedLengthColumn() const
{
    const auto cells = m_table->selectedItems();
    const int column = cells.isEmpty() ? kNone : cells.first()->column();
    const bool alone = std::ranges::all_of(cells, [column](const auto* cell) { return cell->column() == column; });
    return alone && column >= FirstLengthColumn ? column : kNone;
}

QList<int> SizeTable::selectedRows() const
{
    QList<int> rows;
    for (const QTableWidgetItem* cell : m_table->selectedItems()) {
        if (!rows.contains(cell->row()))
            rows << cell->row();
    }
    return rows;
}

bool SizeTable::isLinked(int column) const
{
    return column != kNone && (column == m_linked.value || column == m_linked.difference || column == m_linked.step);
}

// The medium size differs from itself by nothing, and without it there is nothing to differ from.
bool SizeTable::isFixed(int row, int column) const
{
    return isDerived(column) && (m_mediumRow == kNone || row == m_mediumRow);
}

// Each step is measured from a value nearer the medium size, which must therefore be settled first.
SizeTable::Entries SizeTable::outwards(int column, Entries entries) const
{
    entries.removeIf([&](const Entry& entry) { return isFixed(entry.row, column); });
    std::ranges::sort(entries, {}, [this](const Entry& entry) {
        return std::pair(entry.row < m_mediumRow, std::abs(entry.row - m_mediumRow));
    });
    return entries;
}

SizeTable::Entries SizeTable::withStepsBeyond(Entry step) const
{
    Entries entries{step};
    const int away = step.row - innerNeighbour(step.row);
    for (int row = step.row + away; row >= 0 && row < rowCount(); row += away)
        entries << Entry{row, length(row, m_linked.step)};
    return entries;
}

void SizeTable::updateDerived()
{
    const QList<double> all = values();
    for (int row = 0; row < rowCount(); ++row) {
        if (m_linked.difference != kNone)
            setLength(row, m_linked.difference, isFixed(row, m_linked.difference) ? 0.0 : all[row] - all[m_mediumRow]);
        if (m_linked.step != kNone)
            setLength(row, m_linked.step, isFixed(row, m_linked.step) ? 0.0 : all[row] - all[innerNeighbour(row)]);
    }
}

void SizeTable::spreadEdit(int row, int column)
{
    if (!isLinked(column))
        return;
    const double typed = length(row, column);
    Entries entries;
    for (const int target : rowsOfEdit(m_table, row, column)) {
        if (!isFixed(target, column))
            entries << Entry{target, typed};
    }
    enter(column, entries);
}

// Empty when the clipboard does not fit the selection.
SizeTable::Entries SizeTable::clipboardEntries(const PasteRules& rules) const
{
    const int column = selectedLengthColumn();
    if (!isLinked(column) || (isDerived(column) && m_mediumRow == kNone))
        return {};
    QList<int> rows = selectedRows();
    if (rules.inRowOrder)
        std::ranges::sort(rows);
    const QList<double> lengths = clipboardLengths();
    if (lengths.size() != 1 && lengths.size() != rows.size())
        return {};

    Entries entries;
    for (const int row : rows) {
        const double length = lengths.value(entries.size(), lengths.first());
        if (isFixed(row, column) && std::abs(length) > kEpsilon)
            return {};
        if (rules.positiveValues && column == m_linked.value && length <= 0.0)
            return {};
        entries << Entry{row, length};
    }
    return entries;
}

} // namespace OrvelSystem
