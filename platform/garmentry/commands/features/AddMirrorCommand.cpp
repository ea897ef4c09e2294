#include "garmentry/commands/features/AddMirrorCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Refusal.h"
#include "garmentry/commands/features/Mirror.h"
#include "garmentry/scene/PatternSelection.h"

namespace OrvelSystem {
namespace {

/// By its place, since the line that marks a fold may lie on top of the outline.
std::optional<Run> pickedFold(const PatternSelection& pick, QString* refusal = nullptr)
{
    if (pick.kind() == Selection::Kind::Edge)
        return foldAt(pick.piece()->contents(), pick.point(), refusal);
    // A point of the outline lies between two sides, and either might be meant; on a circle, every click lands on one.
    if (refusal && pick.kind() == Selection::Kind::Point && pick.path() && pick.path()->role == Path::Role::Outline)
        *refusal = AddMirrorCommand::tr("No mirror: click on the side that the fold runs along, not on a point");
    return std::nullopt;
}

} // namespace

bool AddMirrorCommand::isValidClick(const std::shared_ptr<Selection>& pick, QString* refusal)
{
    return pickedFold(PatternSelection::of(pick), refusal).has_value();
}

AddMirrorCommand* AddMirrorCommand::create(const std::shared_ptr<Document>& document,
                                           const std::shared_ptr<Selection>& pick, double cutDistance, bool sameValue,
                                           QString* refusal)
{
    const auto fold = pickedFold(PatternSelection::validIn(*document, pick), refusal);
    if (!fold)
        return nullptr;
    const MirrorCut cut{cutDistance, sameValue};
    DocumentEdit edit(document);
    PieceContents& piece = edit.contents(pick->piece());
    const PieceContents half = piece;
    if (!unfold(piece, *fold, cut)) {
        if (refusal) {
            const auto unfolds = [&](PieceContents& oneSize) { return unfold(oneSize, *fold, cut) != nullptr; };
            *refusal = refusalOf(half, tr("No mirror"), unfolds, tr("the piece cannot be opened out about that fold"));
        }
        return nullptr;
    }
    return edit.finish<AddMirrorCommand>(tr("Add Mirror"));
}

} // namespace OrvelSystem
