// The system clipboard as text, and as the cells that a spreadsheet puts there.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace OrvelSystem {

class OrvelClipboard : public QObject
{
    Q_OBJECT

public:
    explicit OrvelClipboard(QObject* parent);

    QString text() const;
    void setText(const QString& text);

    /// One list per column, so a copied column of sizes is the first list. Empty when there is no text.
    QList<QList<QString>> getStringMatrix() const;

signals:
    void changed();
};

} // namespace OrvelSystem
