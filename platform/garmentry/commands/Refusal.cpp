/*
 * Builds the sentence that tells the user why an edit was refused. refusalIn() asks a callback
 * about each size and decides whether to name one; the other functions supply the callbacks.
 * refusalOf() tries the edit on single sizes, and where none refuses it falls through to
 * togetherRefusal(), which examines the outlines of the piece as it stands.
 */
#include "garmentry/commands/Refusal.h"

#include "garmentry/geometry/Loops.h"
#include "garmentry/model/Grading.h"
#include "mainstay/OrvelLocale.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <vector>

namespace OrvelSystem {

QString refusalIn(const PieceContents& piece, const QString& outcome, const SizeReason& reasonIn)
{
    // With three sizes and the base at index 1, the order is 1, 0, 2.
    std::vector<std::size_t> order{piece.baseIndex()};
    for (std::size_t size = 0; size < piece.sizeCount(); ++size) {
        if (size != piece.baseIndex())
            order.push_back(size);
    }
    std::optional<std::pair<std::size_t, QString>> first;
    bool everySize = true;
    // Goes on after the first refusal, because only a full pass shows whether the size has to be
    // named. If sizes 0 and 2 of three refuse, the text names size 0; if all refuse, it gives the
    // base size's reason without a name.
    for (const std::size_t size : order) {
        QString reason = reasonIn(size);
        if (reason.isEmpty())
            everySize = false;
        else if (!first)
            first.emplace(size, std::move(reason));
    }
    if (!first)
        return {};
    // A piece with a single size ends up here too, so its refusal never names the size.
    if (everySize)
        return QCoreApplication::translate("OrvelSystem::Refusal", "%1: %2").arg(outcome, first->second);
    const GradingSize size = piece.nest.sizeList().value(static_cast<qsizetype>(first->first));
    // A size without a name is shown by its number.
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

QString crossedOutline(const Shape& shape)
{
    // An open outline is not tested, so it never counts as crossed.
    const auto crossed = [](const Path* outline) { return outline->closed && crossesItself(outline->chain()); };
    return std::ranges::any_of(shape.pathsOf(Path::Role::Outline), crossed)
               ? QCoreApplication::translate("OrvelSystem::Refusal", "its outline crosses itself")
               : QString();
}

QString refusalOf(const PieceContents& piece, const QString& outcome,
                  const std::function<bool(PieceContents& oneSize)>& edit, const QString& otherwise)
{
    const QString refusal = refusalIn(piece, outcome, [&](std::size_t size) {
        // Each size is tried on its own copy, so the edit leaves `piece` alone and one size cannot
        // affect the next.
        PieceContents one = oneSizeOf(piece, size);
        if (edit(one))
            return QString();
        // Looks at the copy after edit() has had it, and a crossed outline takes precedence over
        // the caller's general reason.
        const QString crossed = crossedOutline(one.base);
        return crossed.isEmpty() ? otherwise : crossed;
    });
    // An empty refusal means that each size took the edit alone, so the cause must lie in doing
    // them together.
    return !refusal.isEmpty() ? refusal
                              : togetherRefusal(piece, outcome,
                                                QCoreApplication::translate("OrvelSystem::Refusal",
                                                                            "%1: the sizes cannot all take it together")
                                                    .arg(outcome));
}

QString togetherRefusal(const PieceContents& piece, const QString& outcome, const QString& otherwise)
{
    // Names the size only where some outlines cross and others do not, as refusalIn() does for any
    // reason.
    const QString crossed =
        refusalIn(piece, outcome, [&](std::size_t size) { return crossedOutline(piece.shape(size)); });
    return crossed.isEmpty() ? otherwise : crossed;
}

QString lengthText(double centimeters)
{
    return OrvelLocale().formatLength(centimeters, OrvelLocale::WithUnit | OrvelLocale::Compact);
}

} // namespace OrvelSystem
