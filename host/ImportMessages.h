// Everything that the last import said, kept below the pattern until the next import: the lines of the hint line,
// the message boxes and the errors, in order, where they can be read and copied. The hint line shows only the latest
// of them, and only until something else is said there.
#pragma once

#include "mainstay/Output.h"

#include <QDockWidget>

class QMessageBox;
class QPlainTextEdit;

namespace OrvelSystem {

/// What a message box says: its text and what it adds to it, or, where it lists more than it shows, the whole list.
QString wholeText(const QMessageBox& box);

class ImportMessages : public QDockWidget
{
    Q_OBJECT

public:
    explicit ImportMessages(QWidget* parent);

    /// Forgets the last import's messages and gathers those of the next one.
    void begin();
    /// Stops gathering. Where the import failed, or warned of anything, the messages show without being asked for.
    void end(bool imported);

    QString text() const;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void add(InfoLevel level, const QString& message);

    QPlainTextEdit* m_lines;
    bool m_gathering = false;
    bool m_worthShowing = false;
};

} // namespace OrvelSystem
