/*
 * Writes a text into every size of a piece, from a click's position or from a record of a line.
 * Each create() settles the piece, the lettered text and a function that finds the position in a
 * given size, and add() runs that function for the sizes within one DocumentEdit. A text on a line
 * keeps its place on the edge, while a free one shifts with the piece's extremes.
 */
#include "garmentry/commands/features/AddTextCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/model/Grading.h"
#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// A text this near to one of a piece's lines is beside the piece, in centimetres.
constexpr double kBeside = 2.0;

// Enclosing goes before nearness: a piece further down that encloses the point wins over a
// selected one that only lies beside it. The last resort, selected.piece(), may be null, which
// create() tests for.
std::shared_ptr<Piece> ownerOf(const Document& document, const PatternSelection& selected, Point2D position)
{
    const auto encloses = [&](const auto& piece) { return piece->base().encloses(position); };
    const auto liesBeside = [&](const auto& piece) {
        return std::ranges::any_of(piece->base().paths, [&](const Path& path) {
            return path.edgeCount() > 0 && path.chain().distanceFrom(position) <= kBeside;
        });
    };

    // The selected pieces go first, then the others from the top down.
    QList<std::shared_ptr<Piece>> pieces = selected.pieces();
    pieces.append({document.pieces().rbegin(), document.pieces().rend()});
    auto found = std::ranges::find_if(pieces, encloses);
    if (found == pieces.end())
        found = std::ranges::find_if(pieces, liesBeside);
    return found == pieces.end() ? selected.piece() : *found;
}

/// Where a point lies in another size if it keeps its place among the piece's extremes.
Point2D gradedWith(const Rectangle& base, const Rectangle& size, Point2D point)
{
    // Between the extremes the two shifts are blended. With x from 0 to 10 in the base and -1 to
    // 13 in the size, 5 moves by 1 to 6. Beyond an extreme its full shift holds, so 12 becomes 15.
    // An extent of zero takes the lower shift, as there is nothing to divide by.
    const auto shift = [](double value, double from, double to, double fromShift, double toShift) {
        return std::lerp(fromShift, toShift, to > from ? std::clamp((value - from) / (to - from), 0.0, 1.0) : 0.0);
    };
    return point.translated(shift(point.x, base.xMin, base.xMax, size.xMin - base.xMin, size.xMax - base.xMax),
                            shift(point.y, base.yMin, base.yMax, size.yMin - base.yMin, size.yMax - base.yMax));
}

} // namespace

TextInfo AddTextCommand::validateClick(const std::shared_ptr<Selection>& current,
                                       const std::shared_ptr<Selection>& picked, Point2D* anchor)
{
    const PatternSelection& pick = PatternSelection::of(picked);
    TextInfo info;
    info.pieces = (pick.isEmpty() ? PatternSelection::of(current) : pick).pieces();
    info.place = pick.place();
    info.onSegment = info.place.has_value();
    if (info.onSegment)
        *anchor = pick.point();
    return info;
}

AddTextCommand* AddTextCommand::create(const std::shared_ptr<Document>& document, const TextInfo& info)
{
    if (info.pieces.isEmpty() || !info.place || !info.pieces.front()->base().edge(info.place->edge))
        return nullptr;
    // Both the edge id and the parameter are the base's, so every size must have that edge; the
    // test above looks at the base alone.
    const auto anchorIn = [&](const Shape& shape) { return shape.edge(info.place->edge)->pointAt(info.place->t); };
    const Shape& base = info.pieces.front()->base();
    PieceText text{anchorIn(base), info.text};
    applyLettering(text, info);
    layAlong(text, base, info.place->edge, info.reverse);
    return add(document, info.pieces.front(), text, anchorIn);
}

AddTextCommand* AddTextCommand::create(const std::shared_ptr<Document>& document,
                                       const std::shared_ptr<Selection>& current, Point2D position, const QString& text,
                                       int letterSize, Qt::Alignment alignment, double angle)
{
    const auto piece = ownerOf(*document, PatternSelection::validIn(*document, current), position);
    if (!piece)
        return nullptr;
    TextInfo lettering;
    lettering.letterSize = letterSize;
    lettering.alignment = alignment;
    lettering.angle = angle;
    PieceText free{position, text};
    applyLettering(free, lettering);
    return add(document, piece, free,
               [&](const Shape& shape) { return gradedWith(piece->base().bounds(), shape.bounds(), position); });
}

AddTextCommand* AddTextCommand::add(const std::shared_ptr<Document>& document, const std::shared_ptr<Piece>& piece,
                                    const PieceText& text, const std::function<Point2D(const Shape&)>& positionIn)
{
    const auto write = [&](Shape& shape, std::size_t) {
        const Point2D position = positionIn(shape);
        // Only the position differs from size to size. What create() settled otherwise is copied
        // unchanged.
        shape.texts.emplace_back(text).position = position;
        return true;
    };
    DocumentEdit edit(document);
    // The blank test comes first, so that such a text never opens the piece for editing.
    if (text.text.trimmed().isEmpty() || !editInEverySize(edit.contents(piece), write))
        return nullptr;
    return edit.finish<AddTextCommand>(tr("Add Text"));
}

} // namespace OrvelSystem
