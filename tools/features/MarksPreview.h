// The picture of a dart or a pleat in its dialog, with a small toggle button for each notch and punch hole.
//
// A button keeps its place and state when the closing side changes. What it stands for changes with it, for the first
// side of a row of marks is always the one to which the jug is pressed.
#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

class QAbstractButton;
class QFrame;
class QLineEdit;

namespace OrvelSystem {

class MarksPreview
{
public:
    /// One button, or three from top to bottom.
    using Buttons = std::vector<QAbstractButton*>;

    /// The row takes the bits from its first upwards. With a length, it is there only while that is above zero.
    void addRow(Buttons buttons, quint32 firstBit, const QLineEdit* length = nullptr);
    /// The hole at an apex, which is there only while the dart is stitched all the way.
    void addApex(QAbstractButton* button, quint32 bit, const QLineEdit* finishedLength);

    void setMarks(quint32 marks, bool firstOnTop) const;
    /// The given marks, with the bits of the rows that are there taken from their buttons.
    quint32 applyTo(quint32 marks, bool firstOnTop) const;
    /// Shows the picture of that name, and the rows that are there.
    void show(QFrame* frame, const QString& picture) const;

private:
    struct Row {
        Buttons buttons;
        quint32 firstBit;
        const QLineEdit* length;
        bool needsLength;

        bool isThere() const;
        quint32 bitOf(std::size_t button, bool firstOnTop) const;
    };

    std::vector<Row> m_rows;
};

} // namespace OrvelSystem
