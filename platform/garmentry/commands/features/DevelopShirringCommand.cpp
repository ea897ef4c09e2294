#include "garmentry/commands/features/DevelopShirringCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/commands/features/Spreading.h"
#include "garmentry/scene/PatternSelection.h"

namespace OrvelSystem {
namespace {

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
    sides.resize(std::min<std::size_t>(sides.size(), 1));
    return canSpread(shape, sides) ? sides : std::vector<Run>();
}

} // namespace

DevelopShirringCommand::Click DevelopShirringCommand::validateClick(const std::shared_ptr<Selection>& pick,
                                                                    ShirringInfo::Param* sideA,
                                                                    ShirringInfo::Param* sideB)
{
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
                                                       const ShirringInfo::Param* sideB)
{
    const std::vector<Run> sides = sidesAt(PatternSelection::validIn(*document, pick));
    std::vector targets{*sideA};
    if (sideB)
        targets.push_back(*sideB);
    DocumentEdit edit(document);
    if (sides.size() != targets.size() || !shirr(edit.contents(pick->piece()), sides, targets))
        return nullptr;
    return edit.finish<DevelopShirringCommand>(tr("Develop Shirring"));
}

DevelopShirringCommand* DevelopShirringCommand::create(const std::shared_ptr<Document>& document,
                                                       const std::shared_ptr<Selection>& pick, const double* addedA,
                                                       const double* addedB)
{
    ShirringInfo::Param sideA;
    ShirringInfo::Param sideB;
    if (!PatternSelection::of(pick).isValidIn(*document) || !validateClick(pick, &sideA, &sideB).isValid)
        return nullptr;
    sideA.length += *addedA;
    sideB.length += addedB ? *addedB : 0.0;
    return create(document, pick, &sideA, addedB ? &sideB : nullptr);
}

} // namespace OrvelSystem
