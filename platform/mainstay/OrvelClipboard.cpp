/*
 * Passes text to and from the system clipboard, relays its change signal, and cuts its text into
 * table columns.
 */
#include "mainstay/OrvelClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

namespace OrvelSystem {

OrvelClipboard::OrvelClipboard(QObject* parent) : QObject(parent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &OrvelClipboard::changed);
}

QString OrvelClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void OrvelClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QList<QList<QString>> OrvelClipboard::getStringMatrix() const
{
    // The pair \r\n is tried first, so that it counts as one break and adds no empty row.
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    QStringList rows = text().split(lineBreak);
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();

    QList<QList<QString>> columns;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QStringList cells = rows[row].split('\t');
        // New columns start with an empty string for every row, so a short row leaves a gap:
        // "1\t2\n3" gives {1, 3} and {2, empty}.
        while (columns.size() < cells.size())
            columns.append(QStringList(rows.size()));
        for (qsizetype column = 0; column < cells.size(); ++column)
            columns[column][row] = cells[column];
    }
    return columns;
}

} // namespace OrvelSystem
