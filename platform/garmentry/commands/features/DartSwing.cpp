#include "garmentry/commands/features/DartSwing.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/commands/Slash.h"
#include "garmentry/commands/features/SharedValues.h"
#include "garmentry/model/Grading.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// What is left of a dart is nothing when it is no more than this part of it.
constexpr double kNothingLeft = 1e-6;

/// The mouth, directed so that it ends on the side from which the outline reaches the vertex sooner.
Run facing(const Shape& shape, const Run& mouth, Id vertex)
{
    const auto lengthOnwards = [&](const Run& run) { return shape.chain(onwards(shape, run, vertex)).length(); };
    return lengthOnwards(mouth) <= lengthOnwards(mouth.reversed()) ? mouth : mouth.reversed();
}

/// The turn about the apex that brings the end of the mouth nearer to its start by that part of the width.
Transform2D closing(const Shape& shape, const Run& mouth, Id apex, double part)
{
    const Point2D centre = *shape.position(apex);
    const Point2D moving = *shape.position(mouth.to) - centre;
    const Point2D staying = *shape.position(mouth.from) - centre;
    const double angle = std::atan2(moving.cross(staying), moving.dot(staying));
    const double angleLeft = 2.0 * std::asin((1.0 - part) * std::sin(angle / 2.0));
    return Transform2D::rotation(toDegrees(angle - angleLeft), centre);
}

/// A line that crossed the dart has a point on each leg. Once the dart is closed, it goes from the one on its way.
void closeLinesAcross(PieceContents& piece, const std::vector<Id>& onStayingLeg, const std::vector<Id>& onMovingLeg)
{
    for (const Id kept : onStayingLeg) {
        const Path* path = piece.base.pathOf(kept);
        const std::size_t at = *path->indexOfVertex(kept);
        const auto isOnMovingLeg = [&](std::size_t vertex) {
            return std::ranges::count(onMovingLeg, path->vertices[vertex].id) > 0;
        };
        if (isOnMovingLeg(path->next(at)))
            closeGap(piece, path->run(at, path->next(at)));
        else if (isOnMovingLeg(path->previous(at)))
            closeGap(piece, path->run(path->previous(at), at).reversed());
    }
}

/// The mouth ends where the stretch that is swung begins.
bool swing(PieceContents& piece, ContourDartFeature dart, const Run& mouth, Id stretchEnd, double part)
{
    if (part <= kNothingLeft || !dart.evenLegs(piece))
        return false;
    const bool closes = part >= 1.0 - kNothingLeft;
    const std::vector<Id> onStayingLeg = markCrossings(piece, slashBetween(mouth.from, dart.apex()));
    const std::vector<Id> onMovingLeg = markCrossings(piece, slashBetween(mouth.to, dart.apex()));

    const Side side(piece.base, onwards(piece.base, mouth, stretchEnd), piece.base.position(dart.apex()));
    editInEverySize(piece, [&](Shape& shape, std::size_t) {
        side.move(shape, closing(shape, mouth, dart.apex(), closes ? 1.0 : part));
        return true;
    });
    if (!closes)
        return dart.develop(piece, dart.describe(piece.base));

    piece.removeFeature(dart.id);
    std::erase_if(piece.base.marks, [&](const Mark& mark) { return mark.id == dart.apex(); });
    closeGap(piece, mouth);
    closeLinesAcross(piece, onStayingLeg, onMovingLeg);
    return true;
}

} // namespace

std::shared_ptr<const ContourDartFeature> pickedDart(const PatternSelection& pick)
{
    if (!pick.piece())
        return nullptr;
    const Shape& base = pick.piece()->base();
    const auto distanceFrom = [&](const std::shared_ptr<const ContourDartFeature>& dart) {
        const Jug jug = dart->jug(base);
        Chain border = base.chain(dart->mouth());
        border.append(jug.secondSide());
        border.append(jug.firstSide().reversed());
        return border.contains(pick.position()) ? 0.0 : border.distanceFrom(pick.position());
    };
    auto darts = pick.piece()->contents().featuresOf<ContourDartFeature>();
    std::erase_if(darts, [&](const auto& dart) { return !dart->opensOntoOutline(base); });
    const auto nearest = std::ranges::min_element(darts, {}, distanceFrom);
    return nearest != darts.end() && distanceFrom(*nearest) <= pick.tolerance() ? *nearest : nullptr;
}

double partOfWidth(bool isFraction, double value, double width)
{
    return std::clamp(isFraction ? value : editedLength(width, value) / width, 0.0, 1.0);
}

bool swingDartTo(PieceContents& piece, const ContourDartFeature& dart, double part, Id vertex)
{
    ContourDartInfo info = dart.describe(piece.base);
    const Run mouth = facing(piece.base, dart.mouth(), vertex);
    cutLinesAlong(piece, slashBetween(vertex, dart.apex()));
    const Run gap = slit(piece, onwards(piece.base, mouth, vertex).reversed());

    // Each dart has an apex of its own, so that one can be shortened without the other.
    ContourDartFeature opened(gap, Id::create());
    piece.base.marks.push_back({.position = *piece.base.position(dart.apex()), .id = opened.apex()});
    piece.setOffsets(opened.apex(), piece.offsetsOf(dart.apex()));
    if (!swing(piece, dart, mouth, gap.to, part))
        return false;

    const ContourDartInfo measured = opened.describe(piece.base);
    info.width = measured.width;
    info.length = measured.length;
    return opened.develop(piece, info);
}

bool swingDartInto(PieceContents& piece, const ContourDartFeature& dart, double part, const ContourDartFeature& other)
{
    const Run mouth = facing(piece.base, dart.mouth(), other.mouth().from);
    const bool sameWayRound = piece.base.isBackwards(mouth) == piece.base.isBackwards(other.mouth());
    ContourDartFeature widened = other;
    return swing(piece, dart, mouth, sameWayRound ? other.mouth().from : other.mouth().to, part) &&
           widened.develop(piece, widened.describe(piece.base));
}

} // namespace OrvelSystem
