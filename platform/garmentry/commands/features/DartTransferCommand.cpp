/*
 * Lists the ways in which darts of a piece can give width to another dart or to a slash, and picks
 * the one that a click means. Both the check of a click and the making of the command go through
 * transferAt, so they choose by the same rule. The chosen Transfer then decides whether an
 * existing dart is widened or a new one is opened in place of the slash.
 */
#include "garmentry/commands/features/DartTransferCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/features/DartSwing.h"
#include "garmentry/commands/features/OutlineClicks.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// Into the dart, or else into the slash, which meets the outline at that end.
struct Transfer {
    std::shared_ptr<const ContourDartFeature> giver;
    std::shared_ptr<const ContourDartFeature> receiver = nullptr;
    // Set only when there is no receiver; callers tell the two kinds apart by that.
    Id slashEnd = {};

    double largest(const Shape& base) const { return giver->describe(base).width; }
};

/// Every way in which the dart can give.
std::vector<Transfer> transfersFrom(const PieceContents& piece, const std::shared_ptr<const ContourDartFeature>& giver)
{
    const Point2D apex = *piece.base.position(giver->apex());
    // Compared by place and not by id, since darts that share an apex point each have an apex of
    // their own.
    const auto isAtApex = [&](Id point) { return piece.base.position(point)->distance(apex) <= kDrawingTolerance; };
    std::vector<Transfer> transfers;
    for (const auto& dart : piece.featuresOf<ContourDartFeature>()) {
        if (dart != giver && isAtApex(dart->apex()))
            transfers.push_back({giver, dart});
    }
    for (const Path& path : piece.base.paths) {
        if (!isFreeStraightLine(piece, path))
            continue;
        const bool startsAtApex = isAtApex(path.vertices.front().id);
        // The line may have been drawn either way, so the end that is not at the apex is taken as
        // the one on the outline.
        const Vertex& end = startsAtApex ? path.vertices.back() : path.vertices.front();
        if (!(startsAtApex || isAtApex(path.vertices.back().id)) || !endsOnOutline(piece, end.position))
            continue;
        const Chain outline = piece.base.outline()->chain();
        // The end may lie a little off the outline, so the slash is tested from the nearest point
        // that is truly on it.
        if (canSlash(piece, {{{outline.pointAt(outline.nearest(end.position)), apex}}}))
            transfers.push_back({giver, nullptr, end.id});
    }
    return transfers;
}

std::optional<Transfer> transferAt(const PatternSelection& pick)
{
    if (!pick.piece())
        return std::nullopt;
    const PieceContents& piece = pick.piece()->contents();
    const auto picked = pickedDart(pick);
    std::vector<Transfer> transfers;
    for (const auto& giver : piece.featuresOf<ContourDartFeature>()) {
        std::ranges::copy_if(transfersFrom(piece, giver), std::back_inserter(transfers), [&](const Transfer& transfer) {
            // With a dart picked, only its own transfers count. Otherwise the picked path must be
            // the slash, and any dart at its apex may give.
            return picked ? giver == picked : transfer.slashEnd && piece.base.pathOf(transfer.slashEnd) == pick.path();
        });
    }
    // The minimum of an empty range is undefined, so this has to come first.
    if (transfers.empty())
        return std::nullopt;

    return std::ranges::min(transfers, {}, [&](const Transfer& transfer) {
        // The distance is measured to the side that was not picked: the receiver or slash end for
        // a picked dart, the giver's mouth for a picked slash.
        const auto& partner = picked ? transfer.receiver : transfer.giver;
        return pick.position().distance(partner ? partner->jug(piece.base).mouth.middle()
                                                : *piece.base.position(transfer.slashEnd));
    });
}

bool swingIntoSlash(PieceContents& piece, const Transfer& transfer, double part)
{
    // Looked up before the slash is erased, as its end is known only by id.
    const Id vertex = vertexUnder(piece, transfer.slashEnd);
    std::erase_if(piece.base.paths,
                  [&](const Path& path) { return path.indexOfVertex(transfer.slashEnd).has_value(); });
    return swingDartTo(piece, *transfer.giver, part, vertex);
}

} // namespace

bool DartTransferCommand::isValidClick(const std::shared_ptr<Selection>& pick, double* largest)
{
    const std::optional<Transfer> transfer = transferAt(PatternSelection::of(pick));
    if (transfer)
        *largest = transfer->largest(pick->piece()->base());
    return transfer.has_value();
}

QUndoCommand* DartTransferCommand::create(const std::shared_ptr<Document>& document,
                                          const std::shared_ptr<Selection>& pick, bool isFraction, double value)
{
    const std::optional<Transfer> transfer = transferAt(PatternSelection::validIn(*document, pick));
    if (!transfer)
        return nullptr;

    DocumentEdit edit(document);
    PieceContents& piece = edit.contents(pick->piece());
    // For a dart 4 wide, the fraction 0.25 closes its mouth by 1 and leaves 3; a fraction above 1
    // counts as 1.
    const double part = partOfWidth(isFraction, value, transfer->largest(piece.base));
    const bool done = transfer->receiver ? swingDartInto(piece, *transfer->giver, part, *transfer->receiver)
                                         : swingIntoSlash(piece, *transfer, part);
    return done ? edit.finish<DartTransferCommand>(tr("Dart Transfer")) : nullptr;
}

} // namespace OrvelSystem
