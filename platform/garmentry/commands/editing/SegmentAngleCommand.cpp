#include "garmentry/commands/editing/SegmentAngleCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/PointMoves.h"
#include "garmentry/commands/Refusal.h"
#include "garmentry/commands/editing/PickedRun.h"
#include "garmentry/model/Grading.h"

#include <cmath>

namespace OrvelSystem {
namespace {

bool turn(Shape& shape, const Run& run, double degrees)
{
    const Chain chain = shape.chain(run);
    const Transform2D rotation = Transform2D::rotation(degrees, chain.start());
    for (const Id id : shape.verticesOf(run)) {
        if (auto& notch = shape.vertex(id)->notch; notch && notch->hasAngle() && id != run.from)
            notch->angle = rotation.mapAngle(notch->angle);
    }
    return relayRun(shape, run, chain.transformed(rotation));
}

} // namespace

bool SegmentAngleCommand::isValidClick(const std::shared_ptr<Selection>& pick, Point2D* first, Point2D* second,
                                       bool* readOnly)
{
    const auto segment = PickedRun::of(PatternSelection::of(pick));
    if (!segment)
        return false;
    const Chain chain = segment->chain();
    *first = chain.start();
    *second = chain.end();
    *readOnly = segment->isReadOnly();
    return true;
}

SegmentAngleCommand* SegmentAngleCommand::create(const std::shared_ptr<Document>& document,
                                                 const std::shared_ptr<Selection>& pick, double degrees,
                                                 QString* refusal)
{
    const auto segment = PickedRun::of(PatternSelection::validIn(*document, pick));
    if (!segment || segment->isReadOnly())
        return nullptr;
    if (!(std::abs(std::remainder(degrees, 360.0)) > kEpsilon)) {
        if (refusal)
            *refusal = tr("No change: the segment keeps its angle");
        return nullptr;
    }

    DocumentEdit edit(document);
    PieceContents& piece = edit.contents(segment->piece);
    const FoldsOnEdges folds(piece);
    editInEverySize(piece, [&](Shape& shape, std::size_t) { return turn(shape, segment->run, degrees); });
    // A fold that lies along more than the turned segment in some size cannot turn with it.
    if (const QString why = foldRefusal(piece, folds, tr("No change")); !why.isEmpty()) {
        if (refusal)
            *refusal = why;
        return nullptr;
    }
    return edit.finish<SegmentAngleCommand>(tr("Segment Angle"));
}

} // namespace OrvelSystem
