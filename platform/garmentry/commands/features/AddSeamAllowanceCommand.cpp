/*
 * Lays a seam allowance along the sides that a pick stands for. sidesAt() turns the pick into runs
 * of the outline, which isValidClick() reports as numbered ends and create() passes one by one to
 * addAllowance() within a single edit.
 */
#include "garmentry/commands/features/AddSeamAllowanceCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/scene/PatternSelection.h"

namespace OrvelSystem {
namespace {

// A whole piece stands for all its sides if its outline bounds cloth, and an existing allowance
// for the runs it already covers. Other features give no sides.
std::vector<Run> sidesAt(const PatternSelection& pick)
{
    if (pick.kind() == Selection::Kind::Piece) {
        const Path* outline = pick.piece()->base().outline();
        return boundsCloth(outline) ? sidesOf(*outline, [](Id) { return true; }) : std::vector<Run>();
    }
    if (pick.kind() == Selection::Kind::Feature) {
        const auto feature = pick.piece()->contents().feature(pick.id());
        return std::dynamic_pointer_cast<const SeamAllowance>(feature) ? feature->runs : std::vector<Run>();
    }
    return pickedSides(pick);
}

bool isWidth(double width)
{
    // NaN fails the comparison, and infinity the second test.
    return width > 0.0 && std::isfinite(width);
}

} // namespace

bool AddSeamAllowanceCommand::isValidClick(const std::shared_ptr<Document>& document,
                                           const std::shared_ptr<Selection>& pick, NumberedEnds& points)
{
    const std::vector<Run> sides = sidesAt(PatternSelection::validIn(*document, pick));
    // The ends are appended, so whatever the caller already has in the list stays there.
    for (const Run& side : sides)
        points << numberedEndsOf(pick->piece()->base(), side);
    return !sides.empty();
}

AddSeamAllowanceCommand* AddSeamAllowanceCommand::create(const std::shared_ptr<Document>& document,
                                                         const std::shared_ptr<Selection>& pick,
                                                         const SeamAllowanceInfo& info)
{
    if (!isWidth(info.width1) || !isWidth(info.width2))
        return nullptr;
    DocumentEdit edit(document);
    for (const Run& side : sidesAt(PatternSelection::validIn(*document, pick)))
        addAllowance(edit.contents(pick->piece()), side, info);
    return edit.finish<AddSeamAllowanceCommand>(tr("Add Seam Allowance"));
}

} // namespace OrvelSystem
