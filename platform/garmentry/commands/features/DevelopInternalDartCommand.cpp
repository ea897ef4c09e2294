/*
 * Turns a click on a free straight internal line into an undoable diamond dart. Both entry points
 * find the line through pickedLine, so the check that measures the two halves and the command that
 * makes the dart apply one rule. The command puts two marks at the click in each size and then
 * lets the feature develop the piece around them.
 */
#include "garmentry/commands/features/DevelopInternalDartCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Refusal.h"
#include "garmentry/commands/features/InternalDartFeature.h"
#include "garmentry/commands/features/OutlineClicks.h"
#include "garmentry/model/Grading.h"

namespace OrvelSystem {
namespace {

const Path* pickedLine(const PatternSelection& pick)
{
    // The piece is looked at only once there is a line, so a pick without a line ends here.
    const Path* line = pick.path();
    if (!line || !isFreeStraightLine(pick.piece()->contents(), *line))
        return nullptr;
    // Where the line meets the outline, the click begins a contour dart.
    const Shape& base = pick.piece()->base();
    return base.encloses(pick.point()) && !endsOnOutline(pick.piece()->contents(), pick.point()) ? line : nullptr;
}

} // namespace

bool DevelopInternalDartCommand::isValidClick(const std::shared_ptr<Selection>& pick, double* lengthA, double* lengthB)
{
    const PatternSelection& picked = PatternSelection::of(pick);
    const Path* line = pickedLine(picked);
    if (!line)
        return false;
    *lengthA = picked.point().distance(line->vertices.front().position);
    *lengthB = picked.point().distance(line->vertices.back().position);
    return true;
}

QUndoCommand* DevelopInternalDartCommand::create(const std::shared_ptr<Document>& document,
                                                 const std::shared_ptr<Selection>& pick, const InternalDartInfo& info,
                                                 QString* refusal)
{
    const PatternSelection& picked = PatternSelection::validIn(*document, pick);
    const Path* line = pickedLine(picked);
    if (!line)
        return nullptr;

    // The ids are made once, outside the lambda, and each run copies this feature, so a repeated
    // run uses the same marks.
    const InternalDartFeature dart(line->run(), Id::create(), Id::create());
    const auto develop = [&](PieceContents& piece) {
        InternalDartFeature made = dart;
        editInEverySize(piece, [&](Shape& shape, std::size_t) {
            // Edge and parameter fix the click, not its coordinates, because the line may lie
            // elsewhere in another size.
            const Point2D widest = shape.edge(picked.place()->edge)->pointAt(picked.place()->t);
            for (const Id side : made.anchors)
                shape.marks.push_back({.position = widest, .id = side});
            return true;
        });
        return made.develop(piece, made.withExactMeasures(piece.base, info));
    };
    DocumentEdit edit(document);
    PieceContents& piece = edit.contents(picked.piece());
    // Copied first, since develop works on the piece in place and the refusal needs it as it was.
    const PieceContents before = piece;
    if (!develop(piece)) {
        if (refusal)
            *refusal = refusalOf(before, tr("No dart"), develop, tr("the piece cannot take it there"));
        return nullptr;
    }
    return edit.finish<DevelopInternalDartCommand>(tr("Internal Dart"));
}

} // namespace OrvelSystem
