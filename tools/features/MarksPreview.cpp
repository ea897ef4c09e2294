/*
 * Ties toggle buttons to the bits of a marks word. Rows are added first; after that setMarks
 * writes bits to the buttons, applyTo reads them back, and show decides which buttons are visible,
 * all from the same list of rows.
 */
#include "tools/features/MarksPreview.h"

#include "mainstay/Utility.h"
#include "tools/framework/DialogFields.h"

#include <QAbstractButton>
#include <QFrame>

namespace OrvelSystem {

bool MarksPreview::Row::isThere() const
{
    // With needsLength false the test is turned round: an apex hole is there at a length of 0 and
    // gone at 5.
    return !length || (lengthOf(length) > kEpsilon) == needsLength;
}

quint32 MarksPreview::Row::bitOf(std::size_t button, bool firstOnTop) const
{
    // With three buttons and a first bit of 1, button 0 stands for 1 if the first is on top, and
    // otherwise for 1 << 2 = 4.
    return firstBit << (firstOnTop ? button : buttons.size() - 1 - button);
}

void MarksPreview::addRow(Buttons buttons, quint32 firstBit, const QLineEdit* length)
{
    m_rows.push_back({std::move(buttons), firstBit, length, true});
}

void MarksPreview::addApex(QAbstractButton* button, quint32 bit, const QLineEdit* finishedLength)
{
    m_rows.push_back({{button}, bit, finishedLength, false});
}

void MarksPreview::setMarks(quint32 marks, bool firstOnTop) const
{
    for (const Row& row : m_rows) {
        for (std::size_t i = 0; i < row.buttons.size(); ++i)
            row.buttons[i]->setChecked((marks & row.bitOf(i, firstOnTop)) != 0);
    }
}

quint32 MarksPreview::applyTo(quint32 marks, bool firstOnTop) const
{
    for (const Row& row : m_rows) {
        // A row that is not there keeps the bits passed in, whatever its buttons show.
        for (std::size_t i = 0; row.isThere() && i < row.buttons.size(); ++i) {
            const quint32 bit = row.bitOf(i, firstOnTop);
            marks = row.buttons[i]->isChecked() ? marks | bit : marks & ~bit;
        }
    }
    return marks;
}

void MarksPreview::show(QFrame* frame, const QString& picture) const
{
    frame->setStyleSheet(QString("QFrame { background: url(:/images/%1.png) center no-repeat; }").arg(picture));
    for (const Row& row : m_rows) {
        for (QAbstractButton* button : row.buttons)
            button->setVisible(row.isThere());
    }
}

} // namespace OrvelSystem
