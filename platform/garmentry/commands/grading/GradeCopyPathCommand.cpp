/*
 * Keeps the source segment as a chain for each size, then displaces the target's base segment by
 * the offsets found at matching shares of the length. The source is captured once by isValidSource
 * and can be passed to create for a later target.
 */
#include "garmentry/commands/grading/GradeCopyPathCommand.h"

#include "garmentry/commands/grading/Regrading.h"
#include "garmentry/model/Grading.h"

namespace OrvelSystem {

struct GradeCopyPathCommand::SourceInfo {
    // Held together with the chains, because its base index and sizes are what give their indices
    // a meaning.
    std::shared_ptr<const PieceContents> contents;
    std::vector<Chain> sizes;
};

std::shared_ptr<GradeCopyPathCommand::SourceInfo>
GradeCopyPathCommand::isValidSource(const std::shared_ptr<Selection>& pick)
{
    const auto run = pickedSegment(PatternSelection::of(pick));
    if (!run)
        return nullptr;
    auto source = std::make_shared<SourceInfo>();
    source->contents = pick->piece()->sharedContents();
    source->sizes = chainsInEverySize(*source->contents, *run);
    return source;
}

QUndoCommand* GradeCopyPathCommand::create(const std::shared_ptr<Document>& document,
                                           const std::shared_ptr<SourceInfo>& source,
                                           const std::shared_ptr<Selection>& target, QString* refusal)
{
    const auto run = pickedSegment(PatternSelection::validIn(*document, target));
    if (!source || !run)
        return nullptr;

    const Chain& original = source->sizes[source->contents->baseIndex()];
    const double originalLength = original.length();
    DocumentEdit edit(document);
    PieceContents& contents = edit.contents(target->piece());
    // A copy of the base line, so each size is displaced from the same start whatever regradeRun
    // has altered by then.
    const Chain base = contents.base.chain(*run);
    const bool regraded = regradeRun(
        contents, *run,
        [&](const Chain& /*present*/, std::size_t size) {
            return displaced(base, [&](double share, Point2D /*tangent*/) {
                // A share of 0.25 on a source 40 long looks up the place at 10.
                const Chain::Place place = original.placeAt(share * originalLength);
                return offsetFor(contents, size, *source->contents, [&](std::size_t i) {
                    // The place is found once on the base chain and looked up in both chains; the
                    // difference is the offset there.
                    return source->sizes[i].pointAt(place) - original.pointAt(place);
                });
            });
        },
        refusal);
    return !regraded ? nullptr : edit.finish<GradeCopyPathCommand>(tr("Paste Path Grading"));
}

} // namespace OrvelSystem
