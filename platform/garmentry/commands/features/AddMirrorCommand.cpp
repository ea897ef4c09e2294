#include "garmentry/commands/features/AddMirrorCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/features/Mirror.h"
#include "garmentry/scene/PatternSelection.h"

namespace OrvelSystem {
namespace {

/// By its place, since the line that marks a fold may lie on top of the outline.
std::optional<Run> pickedFold(const PatternSelection& pick)
{
    return pick.kind() == Selection::Kind::Edge ? foldAt(pick.piece()->contents(), pick.point()) : std::nullopt;
}

} // namespace

bool AddMirrorCommand::isValidClick(const std::shared_ptr<Selection>& pick)
{
    return pickedFold(PatternSelection::of(pick)).has_value();
}

AddMirrorCommand* AddMirrorCommand::create(const std::shared_ptr<Document>& document,
                                           const std::shared_ptr<Selection>& pick, double cutDistance, bool sameValue)
{
    const auto fold = pickedFold(PatternSelection::validIn(*document, pick));
    DocumentEdit edit(document);
    if (!fold || !unfold(edit.contents(pick->piece()), *fold, {cutDistance, sameValue}))
        return nullptr;
    return edit.finish<AddMirrorCommand>(tr("Add Mirror"));
}

} // namespace OrvelSystem
