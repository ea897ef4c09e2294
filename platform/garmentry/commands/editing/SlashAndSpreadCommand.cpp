/*
 * Opens or overlaps a piece along an internal line by turning one side of it about a hinge.
 * create() finds the crossing line, and spread() marks its ends, slits the outline at the second
 * end and rotates the swung side in every size. The angle is worked out for each size, so that the
 * gap measures the same in all of them. For a negative measure, trueUp() then merges the two lips
 * of the gap into one corner.
 */
#include "garmentry/commands/editing/SlashAndSpreadCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/Slash.h"
#include "garmentry/commands/editing/CrossCut.h"
#include "garmentry/commands/editing/PickedRun.h"
#include "garmentry/model/Grading.h"

#include <cmath>

namespace OrvelSystem {
namespace {

/// Where the sides overlap, the outline is blended through the middle of the overlap in place of doubling back.
void trueUp(PieceContents& contents, const Run& gap)
{
    editInEverySize(contents, [&](Shape& shape, std::size_t) {
        const Point2D middle = midpoint(*shape.position(gap.from), *shape.position(gap.to));
        shape.movePoint(gap.from, middle);
        shape.movePoint(gap.to, middle);
        return true;
    });
    closeGap(contents, gap);
}

bool spread(PieceContents& contents, const CrossCut& cut, double measure)
{
    const auto ends = cut.markEnds(contents);
    if (!ends)
        return false;
    const Id hinge = ends->first;
    // Copied after the ends are marked but before anything is cut, so that the slash line can be
    // restored from it below.
    const PieceContents uncut = contents;

    cutLinesAlong(contents, slashBetween(hinge, ends->second));
    const Run stretch = shorterWay(contents.base, ends->second, hinge);
    const Run gap = slit(contents, stretch);
    const Run swung{gap.to, hinge, stretch.via};
    const Side side(contents.base, swung);
    // The sign turns the side away from the cut for a positive measure, whichever way round the
    // outline runs.
    const double opening = *hasClothOnLeft(contents.base, swung) ? 1.0 : -1.0;

    const bool swings = editInEverySize(contents, [&](Shape& shape, std::size_t size) {
        const Point2D pivot = *shape.position(hinge);
        // The measure is the chord of the swing: at 10 from the hinge, a measure of 10 gives 2 *
        // asin(0.5), or 60 degrees. A measure of more than twice the distance has no such angle;
        // asin() then returns NaN and the spread is refused.
        const double radians = 2.0 * std::asin(measure / (2.0 * pivot.distance(*shape.position(gap.from))));
        if (!std::isfinite(radians))
            return false;
        side.move(shape, Transform2D::rotation(opening * toDegrees(radians), pivot));
        // The slash line itself lies on neither side.
        *shape.pathOf(cut.line) = *uncut.shape(size).pathOf(cut.line);
        return true;
    });
    if (swings && measure < 0.0)
        trueUp(contents, gap);
    return swings;
}

} // namespace

bool SlashAndSpreadCommand::isValidClick(const std::shared_ptr<Selection>& pick, Point2D* first, Point2D* second)
{
    const auto cut = CrossCut::at(PatternSelection::of(pick));
    if (!cut)
        return false;
    *first = cut->crossings.p1;
    *second = cut->crossings.p2;
    return true;
}

SlashAndSpreadCommand* SlashAndSpreadCommand::create(const std::shared_ptr<Document>& document,
                                                     const std::shared_ptr<Selection>& pick, double measure)
{
    const auto cut = CrossCut::at(PatternSelection::validIn(*document, pick));
    DocumentEdit edit(document);
    // The cut is tested first, since the calls after it rely on a valid pick.
    if (!cut || std::abs(measure) <= kSamePlace || !spread(edit.contents(pick->piece()), *cut, measure))
        return nullptr;
    return edit.finish<SlashAndSpreadCommand>(tr("Slash and Spread"));
}

} // namespace OrvelSystem
