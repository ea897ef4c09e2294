/*
 * Reads the offsets of a source point in every size, maps them by the chosen turn and mirroring,
 * and places the target point from the result. The options then decide, for each size and axis,
 * whether the copied offset or the target's own one counts.
 */
#include "garmentry/commands/grading/GradeCopyCommand.h"

#include "garmentry/commands/grading/Regrading.h"

namespace OrvelSystem {
namespace {

/// Of the line at a picked point, counter-clockwise on a loop; nothing for a point that lies on none.
std::optional<double> lineAngle(const PatternSelection& pick)
{
    const Path* path = pick.piece()->base().pathOf(pick.id());
    if (!path || path->edgeCount() == 0)
        return std::nullopt;
    const Point2D direction = path->directionAt(*path->indexOfVertex(pick.id()));
    // A loop drawn clockwise has a negative area and is turned round, so that the drawing order
    // does not affect the angle between source and target.
    return (path->closed && path->chain().signedArea() < 0.0 ? -direction : direction).angle();
}

Transform2D offsetMap(const PatternSelection& source, const PatternSelection& target,
                      const GradeCopyCommand::Param& param)
{
    const auto from = lineAngle(source);
    const auto to = lineAngle(target);
    // If either point lies on no line, the first turn is zero. From a line at 0 to one at 90
    // degrees, an offset of (0, 1) becomes (-1, 0). Mirroring about the x axis flips y, hence the
    // crossed flags.
    return Transform2D::rotation(param.perpendicular && from && to ? *to - *from : 0.0)
        .then(Transform2D::scaling(param.symmetryY ? -1.0 : 1.0, param.symmetryX ? -1.0 : 1.0))
        .then(Transform2D::rotation(param.rotation));
}

} // namespace

bool GradeCopyCommand::isValidSource(const std::shared_ptr<Selection>& pick)
{
    const PatternSelection& picked = PatternSelection::of(pick);
    return picked.kind() == Selection::Kind::Point && picked.piece()->base().contains(picked.id());
}

QUndoCommand* GradeCopyCommand::create(const std::shared_ptr<Document>& document,
                                       const std::shared_ptr<Selection>& source,
                                       const std::shared_ptr<Selection>& target, const Param& param, QString* refusal)
{
    const PatternSelection& from = PatternSelection::of(source);
    const PatternSelection& to = PatternSelection::validIn(*document, target);
    if (!isValidSource(source) || to.kind() != Selection::Kind::Point)
        return nullptr;

    const PieceContents& original = from.piece()->contents();
    const std::vector<Point2D> copied = original.offsetsOf(from.id());
    const Transform2D map = offsetMap(from, to, param);

    DocumentEdit edit(document);
    PieceContents& contents = edit.contents(to.piece());
    // Read before regrade moves anything, as these offsets are needed both for adding and for an
    // axis that is not copied.
    const std::vector<Point2D> own = contents.offsetsOf(to.id());
    const bool regraded = regrade(
        contents,
        [&](const Shape& /*shape*/, std::size_t size) {
            // The callback's index counts the source piece's sizes, whereas size counts the
            // target's.
            Point2D offset =
                map.mapVector(offsetFor(contents, size, original, [&](std::size_t i) { return copied[i]; }));
            if (!param.replace)
                offset += own[size];
            // With own offset (1, 2) and mapped offset (3, 4), adding gives (4, 6); without copyY
            // the result is (4, 2).
            return Positions{{to.id(), to.point().translated(param.copyX ? offset.x : own[size].x,
                                                             param.copyY ? offset.y : own[size].y)}};
        },
        refusal);
    if (!regraded)
        return nullptr;
    QUndoCommand* command = edit.finish<GradeCopyCommand>(tr("Paste Grading"));
    if (!command && refusal)
        *refusal = tr("Nothing changed: the point has that grading already");
    return command;
}

} // namespace OrvelSystem
