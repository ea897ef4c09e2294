// Where a document came from.
#pragma once

#include <QDateTime>
#include <QString>

namespace OrvelSystem {

struct SummaryInfo {
    QDateTime dateTime;
    QString comment;
    QString version;

    friend bool operator==(const SummaryInfo&, const SummaryInfo&) = default;
};

} // namespace OrvelSystem
