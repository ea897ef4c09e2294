// Makes a form's table a list of the sizes: one row each, "Size", "Break" and "Special", then columns of lengths.
// Three of these can be linked as a value, its difference from the medium size, and its step from the neighbouring
// size on the medium side; the table keeps them in agreement through edits and pastes.
#pragma once

#include "garmentry/model/GradingNest.h"

#include <QList>
#include <QObject>

#include <functional>

class QAbstractButton;
class QTableWidget;

namespace OrvelSystem {

/// How a message names a size: by its own name, or else by its number.
QString sizeLabel(const GradingSize& size);

class SizeTable : public QObject
{
public:
    enum LabelColumn { SizeColumn, BreakColumn, SpecialColumn, FirstLengthColumn };
    static constexpr int kNone = -1;

    struct LinkedColumns {
        int value = kNone;
        int difference = kNone;
        int step = kNone;
    };

    /// A length on its way into a row.
    struct Entry {
        int row;
        double length;
    };
    using Entries = QList<Entry>;

    struct PasteRules {
        bool inRowOrder = false;     ///< The clipboard's lines go to the rows from the top, not in the order selected.
        bool positiveValues = false; ///< The linked value must be greater than zero.
        /// Takes the place of enter(), and gets its arguments ordered from the medium size outwards.
        std::function<void(int column, const Entries&)> apply = {};
    };

    /// All lengths start at 0 and read-only. `showSpecial` chooses between "Break" and "Special".
    SizeTable(QTableWidget* table, QAbstractButton* showSpecial, const QList<GradingSize>& sizes, SizeNumber medium);
    /// The nest's sizes, but no more rows than there are values to show.
    SizeTable(QTableWidget* table, QAbstractButton* showSpecial, const GradingNest& nest, qsizetype rowLimit);

    int rowCount() const;
    /// kNone if the medium size is not among the rows; differences and steps then stay 0 and read-only.
    int mediumRow() const { return m_mediumRow; }

    double length(int row, int column) const;
    QList<double> lengths(int column) const;
    /// The table sends no signal for it.
    void setLength(int row, int column, double length);
    void setEditable(int column);

    void link(LinkedColumns columns) { m_linked = columns; }
    QList<double> values() const { return lengths(m_linked.value); }
    /// Needs a value for every row.
    void setValues(const QList<double>& values);
    /// The value that the row must take for its cell in a linked column to read that length.
    double valueFor(int column, Entry entry) const;
    /// Writes into a linked column. A lone step carries the sizes beyond it along; several steps do not.
    void enter(int column, const Entries& entries);
    /// Lets the user type into the linked columns. What is typed goes into every selected cell of its column.
    void allowEditing();

    /// Lets the button and Ctrl+V paste a column of lengths, or one length, into selected cells of a linked column.
    /// The button is enabled only while the clipboard fits the selection.
    void allowPasting(QAbstractButton* button, PasteRules rules);

    /// kNone unless the selected cells lie in exactly one column of lengths.
    int selectedLengthColumn() const;
    /// Each row that has a selected cell, once, in the order of selection.
    QList<int> selectedRows() const;

private:
    bool isLinked(int column) const;
    bool isDerived(int column) const { return isLinked(column) && column != m_linked.value; }
    bool isFixed(int row, int column) const;
    int innerNeighbour(int row) const { return row < m_mediumRow ? row + 1 : row - 1; }
    Entries outwards(int column, Entries entries) const;
    Entries withStepsBeyond(Entry step) const;
    void updateDerived();
    void spreadEdit(int row, int column);
    Entries clipboardEntries(const PasteRules& rules) const;

    QTableWidget* m_table;
    int m_mediumRow = kNone;
    LinkedColumns m_linked;
};

} // namespace OrvelSystem
