/*
 * Finds the stretch of selected edges nearest to a click, settles which side of it was meant, and
 * then draws parallels there as internal paths or moves the stretch itself. validateClick builds
 * the LineData that getMarkPoints and create take; its onTheLeft later becomes the sign of a
 * distance, positive to the left. The work is done in every size of the piece, and a parallel has
 * to come out as the same number of stretches in each. A refusal in create returns null and leaves
 * its DocumentEdit unfinished.
 */
#include "garmentry/commands/drafting/ParallelLinesCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/drafting/ParallelMove.h"
#include "garmentry/geometry/Loops.h"
#include "garmentry/geometry/Offset.h"
#include "garmentry/model/Grading.h"
#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

using LineData = ParallelLinesCommand::LineData;
using Param = ParallelLinesCommand::Param;

/// How far from the line the numbers of its sides stand, in pixels.
constexpr double kMarkDistance = 14.0;

/// A click on the line itself means the inside.
bool liesOnTheLeft(const Shape& shape, const Run& run, Point2D point)
{
    const Chain chain = shape.chain(run);
    const Chain::Place place = chain.nearest(point);
    // Taken from the whole path, not the stretch: an area of zero or more means that it runs
    // counterclockwise, with the inside on its left.
    const bool leftIsInside = shape.pathOf(run.via)->chain().signedArea() >= 0.0;
    if (chain.distanceFrom(point) <= kSamePlace)
        return leftIsInside;
    // A loop has only an inside and an outside: a click outside a counterclockwise one gives
    // false, the right, and outside a clockwise one true, the left.
    if (run.from == run.to)
        return chain.contains(point) == leftIsInside;
    return chain.tangentAt(place).cross(point - chain.pointAt(place)) >= 0.0;
}

/// The line drawn on or cut back to the outline: several stretches where it leaves the piece in between.
std::vector<Chain> attached(const Chain& line, const Chain& outline, bool keepExterior)
{
    const Rectangle around = outline.bounds().united(line.bounds());
    // Width plus height is never less than the diagonal of the common bounds, so drawing on
    // straight by this much at both ends takes the line out of the outline. On the endless line
    // the original runs from reach to lineEnd.
    const double reach = around.width() + around.height();
    const double lineEnd = reach + line.length();
    const Chain endless = line.extended(reach, reach);

    std::vector<std::pair<double, double>> inside;
    double from = 0.0;
    for (const auto& crossing : endless.intersections(outline)) {
        const double to = endless.distanceTo(crossing.first);
        // Keeps a span between crossings if it overlaps the original line and its middle is
        // inside. With the original from 100 to 140 and crossings at 90, 120, 130 and 160, the
        // spans 90 to 120 and 130 to 160 stay, and 120 to 130 is a gap outside. With keepExterior
        // they become one stretch from 90 to 160. The crossings have to come in order along the
        // line.
        if (to > reach + kSamePlace && from < lineEnd - kSamePlace &&
            outline.contains(endless.pointAt((from + to) / 2.0)))
            inside.emplace_back(from, to);
        from = to;
    }
    // A parallel wholly outside stays as it is when the exterior is kept; otherwise no stretch is
    // left of it.
    if (keepExterior && inside.empty())
        return {line};
    if (keepExterior)
        inside = {{std::min(inside.front().first, reach), std::max(inside.back().second, lineEnd)}};

    std::vector<Chain> stretches;
    for (const auto& [start, end] : inside)
        stretches.push_back(endless.part(start, end));
    return stretches;
}

std::vector<Chain> withEndsAsAsked(const Chain& parallel, const Shape& shape, const Param& param)
{
    std::vector<Chain> stretches{parallel};
    if (param.attachToContour && shape.outline())
        stretches = attached(parallel, shape.outline()->chain(), param.keepExterior);
    for (Chain& stretch : stretches) {
        // Only the two outer ends are set back, not the cuts in between. The sign is turned
        // because extended draws on by a positive length.
        stretch = stretch.extended(&stretch == &stretches.front() ? -param.distance1 : 0.0,
                                   &stretch == &stretches.back() ? -param.distance2 : 0.0);
    }
    std::erase_if(stretches, [](const Chain& stretch) { return stretch.empty(); });
    return stretches;
}

bool addParallel(PieceContents& contents, const Run& run, double distance, const Param& param)
{
    const bool isLoop = run.from == run.to;
    const std::vector<Chain> parallels =
        offsetChains(chainsInEverySize(contents, run), std::vector(contents.sizeCount(), distance), isLoop);

    // By stretch, then by size.
    std::vector<std::vector<Chain>> lines;
    for (std::size_t size = 0; size < parallels.size(); ++size) {
        const std::vector<Chain> stretches =
            isLoop ? std::vector{parallels[size]} : withEndsAsAsked(parallels[size], contents.shape(size), param);
        // Each stretch becomes one path in every size, so a parallel cut in two in one size and
        // left whole in another cannot be matched up.
        if (size > 0 && stretches.size() != lines.size())
            return false;
        lines.resize(stretches.size());
        for (std::size_t i = 0; i < stretches.size(); ++i)
            lines[i].push_back(stretches[i]);
    }
    for (std::vector<Chain>& sizes : lines)
        equalizeEdgeCounts(sizes);

    return editInEverySize(contents, [&](Shape& shape, std::size_t size) {
        for (const std::vector<Chain>& sizes : lines)
            shape.paths.push_back(Path::along(sizes[size], Path::Role::Internal, isLoop));
        return true;
    });
}

bool outlineCrossesItself(const PieceContents& contents)
{
    if (!contents.base.outline() || contents.base.outline()->edgeCount() == 0)
        return false;
    return std::ranges::any_of(chainsInEverySize(contents, contents.base.outline()->run()), crossesItself);
}

} // namespace

std::shared_ptr<LineData> ParallelLinesCommand::validateClick(const std::shared_ptr<Document>& document,
                                                              const std::shared_ptr<Selection>& selection,
                                                              Point2D point, bool segmentOnly, bool& isLoop,
                                                              bool& isMovable, bool& isAlone)
{
    std::vector<LineData> lines;
    for (const auto& [piece, selected] : PatternSelection::validIn(*document, selection).entries()) {
        for (const Path& path : piece->base().paths) {
            const auto isSelected = [&parts = selected](Id edge) { return parts.contains(edge); };
            for (const Run& run : stretchesOf(path, isSelected)) {
                // Only a piece selected as a whole is narrowed to a segment; a selection of single
                // edges keeps its full stretch. The side is a placeholder until the nearest line
                // is known.
                const bool narrowed = selected.whole && segmentOnly;
                lines.push_back({piece, narrowed ? path.runAround(path.chain().nearest(point).edge) : run, true});
            }
        }
    }
    const auto nearest = std::ranges::min_element(
        lines, {}, [point](const LineData& line) { return line.piece->base().chain(line.run).distanceFrom(point); });
    if (nearest == lines.end())
        return nullptr;

    const Shape& shape = nearest->piece->base();
    nearest->onTheLeft = liesOnTheLeft(shape, nearest->run, point);
    isLoop = nearest->run.from == nearest->run.to;
    isMovable = shape.pathOf(nearest->run.via)->role != Path::Role::Mirror;
    isAlone = lines.size() == 1 || nearest->piece->isPieceAllSelected();
    return std::make_shared<LineData>(*nearest);
}

bool ParallelLinesCommand::getMarkPoints(const std::shared_ptr<LineData>& line, double scale, Point2D& side1,
                                         Point2D& side2)
{
    const Chain chain = line->piece->base().chain(line->run);
    if (chain.empty() || line->run.from == line->run.to)
        return false;
    // Dividing by the scale keeps the marks equally far away on screen: at a scale of 2, 14 pixels
    // are 7 units of the pattern.
    const double distance = (line->onTheLeft ? kMarkDistance : -kMarkDistance) / scale;
    side1 = offsetEdge(chain.edges.front(), distance).start;
    side2 = offsetEdge(chain.edges.back(), distance).end;
    return true;
}

ParallelLinesCommand* ParallelLinesCommand::create(const std::shared_ptr<Document>& document,
                                                   const std::shared_ptr<LineData>& line, const Param& param)
{
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negative ones.
    if (!line || !line->piece->base().contains(line->run) || !(param.value > 0.0))
        return nullptr;

    DocumentEdit edit(document);
    PieceContents& contents = edit.contents(line->piece);
    const double distance = line->onTheLeft ? param.value : -param.value;
    if (param.permanent) {
        const bool moved = moveParallel(contents, line->run, distance, {param.perpendicular1, param.distance1},
                                        {param.perpendicular2, param.distance2});
        // An outline that crossed itself before the move does not block it; only a crossing that
        // the move brings about does.
        const bool ruined = moved && outlineCrossesItself(contents) && !outlineCrossesItself(line->piece->contents());
        return moved && !ruined ? edit.finish<ParallelLinesCommand>(tr("Move Line")) : nullptr;
    }
    // Each parallel is measured from the original line: a value of 5 with three lines gives 5, 10
    // and 15, or the same negative to the right. One failure gives up all of them.
    for (int i = 1; i <= param.lineCount; ++i) {
        if (!addParallel(contents, line->run, distance * i, param))
            return nullptr;
    }
    return edit.finish<ParallelLinesCommand>(tr("Draw Parallel Lines"));
}

} // namespace OrvelSystem
