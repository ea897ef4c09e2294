/*
 * Turns a click into a corner vertex, reports the finish there and builds the command that changes
 * it. All three entry points go through pickedCorner, which turns away ends of allowances, so a
 * click that is reported as valid is judged by the same rule when the command is created. The
 * change itself is left to finishCorner.
 */
#include "garmentry/commands/features/SeamCornerCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/features/SeamAllowance.h"
#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// A place on the cut line belongs to a corner that is at most this many times as far from it as the sewing line is.
constexpr double kCornerReach = 2.0;

Id pickedVertex(const PatternSelection& pick)
{
    // Other kinds of pick already carry the id of what was clicked; seamCornerAt later gives
    // nothing if that is no corner.
    if (pick.kind() != Selection::Kind::Feature)
        return pick.id();
    const auto allowance = std::dynamic_pointer_cast<const SeamAllowance>(pick.features().front());
    if (!allowance)
        return {};
    const Shape& shape = pick.piece()->base();
    const auto distanceTo = [&](Id vertex) { return shape.vertex(vertex)->position.distance(pick.point()); };
    const Id nearest = std::ranges::min(shape.verticesOf(allowance->run()), {}, distanceTo);
    // The limit grows with the distance from the sewing line. A click 1.5 from the line may be up
    // to 3.0 from the vertex; farther along, it belongs to the side and not to the corner.
    return distanceTo(nearest) <= kCornerReach * shape.chain(allowance->run()).distanceFrom(pick.point()) ? nearest
                                                                                                          : Id();
}

std::optional<CornerState> pickedCorner(const PatternSelection& pick)
{
    // The empty pick is ruled out first, since pickedVertex reads its piece and features.
    const auto corner = pick.isEmpty() ? std::nullopt : seamCornerAt(pick.piece()->contents(), pickedVertex(pick));
    return corner && !corner->finish.isEnd() ? corner : std::nullopt;
}

} // namespace

bool SeamCornerCommand::isValidClick(const std::shared_ptr<Selection>& pick, CornerType::Type& type, double& distance)
{
    const auto corner = pickedCorner(PatternSelection::of(pick));
    // Without a corner, the caller's type and distance stay untouched.
    if (corner) {
        type = corner->finish.type;
        distance = corner->finish.distance;
    }
    return corner.has_value();
}

std::pair<Point2D, Point2D> SeamCornerCommand::getSewingTangents(const std::shared_ptr<Selection>& pick)
{
    const CornerState corner = pickedCorner(PatternSelection::of(pick)).value_or(CornerState());
    return {corner.tangent1, corner.tangent2};
}

SeamCornerCommand* SeamCornerCommand::create(const std::shared_ptr<Document>& document,
                                             const std::shared_ptr<Selection>& pick, CornerType::Type type,
                                             double distance, QString* refusal)
{
    const PatternSelection& valid = PatternSelection::validIn(*document, pick);
    DocumentEdit edit(document);
    // A finish that does not suit the place ends here with null and no refusal text.
    if (!pickedCorner(valid) || !finishCorner(edit.contents(valid.piece()), pickedVertex(valid), {type, distance}))
        return nullptr;
    auto* command = edit.finish<SeamCornerCommand>(tr("Finish Seam Corner"));
    // finishCorner also succeeds when it had nothing to do, as for None or an equal finish. The
    // edit then yields no command, and only this case fills the refusal.
    if (!command && refusal)
        *refusal = tr("Nothing changed: the corner is finished that way already");
    return command;
}

} // namespace OrvelSystem
