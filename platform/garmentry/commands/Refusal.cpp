#include "garmentry/commands/Refusal.h"

#include "mainstay/OrvelLocale.h"

#include <QCoreApplication>

#include <optional>
#include <vector>

namespace OrvelSystem {

QString refusalIn(const PieceContents& piece, const QString& outcome, const SizeReason& reasonIn)
{
    std::vector<std::size_t> order{piece.baseIndex()};
    for (std::size_t size = 0; size < piece.sizeCount(); ++size) {
        if (size != piece.baseIndex())
            order.push_back(size);
    }
    std::optional<std::pair<std::size_t, QString>> first;
    bool everySize = true;
    for (const std::size_t size : order) {
        QString reason = reasonIn(size);
        if (reason.isEmpty())
            everySize = false;
        else if (!first)
            first.emplace(size, std::move(reason));
    }
    if (!first)
        return {};
    if (everySize)
        return QCoreApplication::translate("OrvelSystem::Refusal", "%1: %2").arg(outcome, first->second);
    const GradingSize size = piece.nest.sizeList().value(static_cast<qsizetype>(first->first));
    const QString name = size.name.isEmpty() ? QString::number(size.number.value) : size.name;
    return QCoreApplication::translate("OrvelSystem::Refusal", "%1: in size %2 %3").arg(outcome, name, first->second);
}

QString foldRefusal(const PieceContents& edited, const FoldsOnEdges& folds, const QString& outcome)
{
    return refusalIn(edited, outcome, [&](std::size_t size) {
        return folds.pulledOffIn(edited, size)
                   ? QCoreApplication::translate("OrvelSystem::Refusal", "it would pull the fold line off its edge")
                   : QString();
    });
}

QString lengthText(double centimeters)
{
    return OrvelLocale().formatLength(centimeters, OrvelLocale::WithUnit | OrvelLocale::Compact);
}

} // namespace OrvelSystem
