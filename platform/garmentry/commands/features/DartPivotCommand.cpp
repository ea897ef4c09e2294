/*
 * Turns two picks into an edit that swings a dart's intake to another place of the outline. The
 * clicks gather the dart and then the place in one PivotData, which the caller hands back each
 * time; create needs both, and yields a command only if the swing succeeds.
 */
#include "garmentry/commands/features/DartPivotCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Slash.h"
#include "garmentry/commands/features/DartSwing.h"
#include "garmentry/commands/features/OutlineClicks.h"
#include "garmentry/model/Grading.h"

namespace OrvelSystem {

struct DartPivotCommand::PivotData : ClickedPiece {
    std::shared_ptr<const ContourDartFeature> dart;
    std::optional<EdgePlace> opening;
};

int DartPivotCommand::validateClick(const std::shared_ptr<Selection>& pick, std::shared_ptr<PivotData>& data)
{
    const PatternSelection& picked = PatternSelection::of(pick);
    // Data that is no longer current is dropped, and the pick is then taken as the first one, for
    // a dart.
    if (!data || !data->isCurrent()) {
        const auto dart = pickedDart(picked);
        data = dart ? std::make_shared<PivotData>(PivotData{ClickedPiece::of(picked.piece()), dart, {}}) : nullptr;
        return dart ? 1 : 0;
    }

    const std::optional<EdgePlace> place = freePlaceOnOutline(picked, *data->piece);
    if (!place)
        return 1;
    const Shape& base = data->contents->base;
    // A place that cannot be joined to the apex by a slash leaves the dart picked, so another
    // place can be tried.
    if (!canSlash(*data->contents, {{{base.edge(place->edge)->pointAt(place->t), *base.position(data->dart->apex())}}}))
        return 1;
    data->opening = place;
    return kComplete;
}

double DartPivotCommand::getDartWidth(const PivotData& data)
{
    return data.dart->describe(data.contents->base).width;
}

QUndoCommand* DartPivotCommand::create(const std::shared_ptr<Document>& document,
                                       const std::shared_ptr<PivotData>& data, bool isFraction, double value,
                                       bool keepGrading)
{
    if (!data || !data->opening || !data->isCurrent())
        return nullptr;

    DocumentEdit edit(document);
    PieceContents& piece = edit.contents(data->piece);
    // Must come before the swing, which copies these offsets to the apex of the new dart; cleared
    // later, that one would stay graded.
    if (!keepGrading)
        piece.setOffsets(data->dart->apex(), {});
    Id vertex;
    editInEverySize(piece, [&](Shape& shape, std::size_t) { return bool(vertex = shape.vertexAt(*data->opening)); });
    if (!swingDartTo(piece, *data->dart, partOfWidth(isFraction, value, getDartWidth(*data)), vertex))
        return nullptr;
    return edit.finish<DartPivotCommand>(tr("Dart Pivot"));
}

} // namespace OrvelSystem
