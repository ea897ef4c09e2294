/*
 * Gathers a run between two ends, from two clicked points or from one clicked edge, and regrades
 * what lies on it. The clicks build up shared data over several calls of validateClick, while
 * validForExpressMode fills it in one step; create does nothing until the data holds a run.
 */
#include "garmentry/commands/grading/GradeDistributeCommand.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/commands/grading/Regrading.h"

namespace OrvelSystem {

struct GradeDistributeCommand::DistributionData {
    std::shared_ptr<Piece> piece;
    Id firstEnd;
    // Set once both ends are known, and so also the sign that the data is complete.
    std::optional<Run> run;
};

namespace {

std::optional<Run> runBetween(const Shape& shape, Id from, Id to)
{
    const Path* path = shape.pathOf(to);
    // Yields nothing for the same point twice or for points on different paths, which have no way
    // between them.
    return path && from != to && path->indexOfVertex(from) ? std::optional(shorterWay(shape, from, to)) : std::nullopt;
}

} // namespace

int GradeDistributeCommand::validateClick(const std::shared_ptr<Selection>& pick,
                                          std::shared_ptr<DistributionData>& data)
{
    const PatternSelection& picked = PatternSelection::of(pick);
    if (picked.kind() == Selection::Kind::Point && picked.path()) {
        // The first accepted point fixes the piece and the first end. Later clicks on that piece
        // work out the run anew from that end, so an unsuitable second point leaves the count at 1
        // and the user can pick another.
        if (!data)
            data = std::make_shared<DistributionData>(DistributionData{picked.piece(), picked.id(), std::nullopt});
        else if (picked.piece() == data->piece)
            data->run = runBetween(data->piece->base(), data->firstEnd, picked.id());
    }
    return !data ? 0 : data->run ? kComplete : 1;
}

std::shared_ptr<GradeDistributeCommand::DistributionData>
GradeDistributeCommand::validForExpressMode(const std::shared_ptr<Selection>& pick)
{
    const auto run = pickedSegment(PatternSelection::of(pick));
    if (!run || !hasInnerPoints(pick->piece()->base().chain(*run)))
        return nullptr;
    return std::make_shared<DistributionData>(DistributionData{pick->piece(), run->from, run});
}

QUndoCommand* GradeDistributeCommand::create(const std::shared_ptr<Document>& document,
                                             const std::shared_ptr<DistributionData>& data, Axis axis, bool keepOther,
                                             QString* refusal)
{
    if (!data || !data->run)
        return nullptr;
    DocumentEdit edit(document);
    PieceContents& contents = edit.contents(data->piece);
    // Copied before regrading starts, so that every size is measured against the unaltered base
    // line.
    const Chain base = contents.base.chain(*data->run);
    const bool regraded = regradeRun(
        contents, *data->run,
        [&](const Chain& present, std::size_t /*size*/) {
            // The last argument supplies the coordinate on the axis that is not distributed: the
            // present one keeps its grading, the base one drops it.
            return onAxis(axis, gradedProgressively(base, present), keepOther ? present : base);
        },
        refusal);
    return !regraded ? nullptr : edit.finish<GradeDistributeCommand>(tr("Distribute Grading"));
}

} // namespace OrvelSystem
