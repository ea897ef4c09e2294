/*
 * Changes the length of one or two sides of a piece by shirring, in all its sizes. A pick is
 * turned into sides by sidesAt, for validateClick, which reports their present state, and for
 * create, which sets new lengths, so both see them in the same order. The overload with added
 * lengths turns these into full lengths and hands over to the other. A failed attempt gives null,
 * and the refusal tells the reason where one is known.
 */
#include "garmentry/commands/features/DevelopShirringCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Refusal.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/commands/features/Spreading.h"
#include "garmentry/model/Grading.h"
#include "garmentry/scene/PatternSelection.h"

#include <QCoreApplication>

namespace OrvelSystem {
namespace {

// Two picked sides that can be spread together come first, then the sides of a shirring under the
// pick, then the first picked side alone. The sides of an existing shirring are returned without
// asking canSpread.
std::vector<Run> sidesAt(const PatternSelection& pick)
{
    if (pick.isEmpty())
        return {};
    const Shape& shape = pick.piece()->base();
    std::vector<Run> sides = pickedSides(pick);
    if (sides.size() == 2 && canSpread(shape, sides))
        return sides;
    for (const auto& feature : pick.features()) {
        if (dynamic_cast<const Shirring*>(feature.get()))
            return feature->runs;
    }
    // Three picked sides, or two that cannot be spread together, come down to the first. No side
    // stays none, and the result is empty either way.
    sides.resize(std::min<std::size_t>(sides.size(), 1));
    return canSpread(shape, sides) ? sides : std::vector<Run>();
}

/// Why the sides cannot take those lengths: a size takes in or lets out its sides by as much as the base.
QString whyNotShirred(const PieceContents& piece, const std::vector<Run>& sides,
                      const std::vector<ShirringInfo::Param>& targets)
{
    // Tries one size by itself; an empty answer means that this size can take the lengths. Targets
    // must match the sides in number, as they are read by the same index.
    const auto reasonIn = [&](std::size_t size) {
        PieceContents one = oneSizeOf(piece, size);
        std::vector<ShirringInfo::Param> here = targets;
        bool takenIn = false;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const double base = piece.base.chain(sides[i]).length();
            takenIn |= here[i].length < base;
            // The targets are lengths in the base. With a base side of 100 and a target of 90, a
            // size whose side is 120 aims at 110.
            here[i].length += one.base.chain(sides[i]).length() - base;
        }
        if (shirr(one, sides, here))
            return QString();
        // Asked of the outline as the failed attempt left it, and before the general reasons,
        // since a crossing is the more exact answer.
        if (const QString crossed = crossedOutline(one.base); !crossed.isEmpty())
            return crossed;
        if (sides.size() > 1)
            return QCoreApplication::translate("OrvelSystem::DevelopShirringCommand",
                                               "the sides cannot be taken in or let out that far");
        return takenIn ? QCoreApplication::translate("OrvelSystem::DevelopShirringCommand",
                                                     "the side cannot be taken in that far")
                       : QCoreApplication::translate("OrvelSystem::DevelopShirringCommand",
                                                     "the side cannot be let out that far");
    };
    const QString outcome = QCoreApplication::translate("OrvelSystem::DevelopShirringCommand", "No shirring");
    const QString refusal = refusalIn(piece, outcome, reasonIn);
    // Each size may succeed alone and still fail with the others; that case is left for
    // togetherRefusal.
    return !refusal.isEmpty() ? refusal
                              : togetherRefusal(piece, outcome,
                                                QCoreApplication::translate("OrvelSystem::DevelopShirringCommand",
                                                                            "No shirring: the sizes cannot all take "
                                                                            "those lengths"));
}

} // namespace

DevelopShirringCommand::Click DevelopShirringCommand::validateClick(const std::shared_ptr<Selection>& pick,
                                                                    ShirringInfo::Param* sideA,
                                                                    ShirringInfo::Param* sideB)
{
    // With no sides the params are left as they were, so the caller must look at isValid before
    // using them.
    const std::vector<Run> sides = sidesAt(PatternSelection::of(pick));
    if (sides.empty())
        return {};
    const ShirringInfo record = shirringOf(pick->piece()->contents(), sides);
    *sideA = record.sideA;
    *sideB = record.sideB;
    return {true, record.oneSide};
}

DevelopShirringCommand::Click DevelopShirringCommand::validateClick(const std::shared_ptr<Selection>& pick,
                                                                    double* lengthA, double* lengthB)
{
    ShirringInfo::Param sideA;
    ShirringInfo::Param sideB;
    const Click click = validateClick(pick, &sideA, &sideB);
    *lengthA = sideA.length;
    *lengthB = sideB.length;
    return click;
}

DevelopShirringCommand* DevelopShirringCommand::create(const std::shared_ptr<Document>& document,
                                                       const std::shared_ptr<Selection>& pick,
                                                       const ShirringInfo::Param* sideA,
                                                       const ShirringInfo::Param* sideB, QString* refusal)
{
    const std::vector<Run> sides = sidesAt(PatternSelection::validIn(*document, pick));
    std::vector targets{*sideA};
    if (sideB)
        targets.push_back(*sideB);
    // Side A is required, and the presence of side B must agree with the pick: one length for two
    // sides, or two for one, gives null without a refusal.
    if (sides.size() != targets.size())
        return nullptr;
    DocumentEdit edit(document);
    // A copy, because shirr changes the piece in place. The folds are recorded from it before any
    // edge moves, and the refusal starts from it too.
    const PieceContents before = edit.contents(pick->piece());
    const FoldsOnEdges folds(before);
    PieceContents& piece = edit.contents(pick->piece());
    if (!shirr(piece, sides, targets)) {
        if (refusal)
            *refusal = whyNotShirred(before, sides, targets);
        return nullptr;
    }
    // Gathers bow the edge, and a fold along it would be left behind as a chord across the cloth.
    if (const QString why = foldRefusal(piece, folds, tr("No shirring")); !why.isEmpty()) {
        if (refusal)
            *refusal = why;
        return nullptr;
    }
    DevelopShirringCommand* command = edit.finish<DevelopShirringCommand>(tr("Develop Shirring"));
    // The shirring itself went through, so no command from finish is taken to mean that nothing
    // changed.
    if (!command && refusal)
        *refusal = tr("No shirring: the edge would keep its length");
    return command;
}

DevelopShirringCommand* DevelopShirringCommand::create(const std::shared_ptr<Document>& document,
                                                       const std::shared_ptr<Selection>& pick, const double* addedA,
                                                       const double* addedB, QString* refusal)
{
    ShirringInfo::Param sideA;
    ShirringInfo::Param sideB;
    // The pick is checked against the document before validateClick reads its piece.
    if (!PatternSelection::of(pick).isValidIn(*document) || !validateClick(pick, &sideA, &sideB).isValid)
        return nullptr;
    sideA.length += *addedA;
    // A side of 50 with 5 added asks for 55. When addedB is null, side B is not passed on at all,
    // so a pick of two sides is turned down by the count in the other overload.
    sideB.length += addedB ? *addedB : 0.0;
    return create(document, pick, &sideA, addedB ? &sideB : nullptr, refusal);
}

} // namespace OrvelSystem
