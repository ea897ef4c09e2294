/*
 * Drafts a pleat on a copy of the piece and puts that copy into the document once the pleat has
 * been developed. The draft comes either from three clicks, gathered by validateClick in
 * PleatData, or from one pick, read by draftFromPick. Both ways end in develop, which sets the
 * measures and makes the undoable command. Until then the document's own piece is only read.
 */
#include "garmentry/commands/features/DevelopPleatCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/Slash.h"
#include "garmentry/commands/features/OutlineClicks.h"
#include "garmentry/commands/features/PleatFeature.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// A piece with the mouths of a pleat, which is still to be developed.
struct DraftPleat {
    PieceContents piece;
    PleatFeature pleat;
};

/// The outline from one vertex to another that passes on the left, or on the right, of the slash between them.
Run wayRound(const Shape& shape, Id from, Id to, bool onTheLeft)
{
    // A negative area means that the way passes on the left. With onTheLeft true, a shorter way of
    // area -40 is kept, while one of +40 gives place to the rest of the outline, still running
    // from the first vertex to the second.
    const Run way = shorterWay(shape, from, to);
    const bool passesOnTheLeft = shape.chain(way).signedArea() < 0.0;
    return passesOnTheLeft == onTheLeft ? way : onwards(shape, way.reversed(), to);
}

/// The stretch is the outline of the side that moves, from end A to end B.
DraftPleat slash(PieceContents piece, const Run& stretch)
{
    cutLinesAlong(piece, slashBetween(stretch.from, stretch.to));
    // The slit gives the mouth at end A. The mouth at end B starts as a single vertex without an
    // edge, the form that draftBetween also uses where two lines meet.
    const PleatFeature pleat(slit(piece, stretch), {stretch.to, stretch.to, Id()});
    return {std::move(piece), pleat};
}

bool crossesPiece(const PieceContents& piece, const Path& path)
{
    return isFreeStraightLine(piece, path) && endsOnOutline(piece, path.vertices.front().position) &&
           endsOnOutline(piece, path.vertices.back().position);
}

/// Takes the line from the piece, and gives the vertices of the outline at which it started and ended.
std::pair<Id, Id> takeLine(PieceContents& piece, const Path& line)
{
    // Both vertices are found while the line is still in the piece. The line passed in must belong
    // to another copy of the piece, because erase_if moves paths about while line.id is still
    // being read.
    const Id start = vertexUnder(piece, line.vertices.front().id);
    const Id end = vertexUnder(piece, line.vertices.back().id);
    std::erase_if(piece.base.paths, [&](const Path& path) { return path.id == line.id; });
    return {start, end};
}

/// The smaller part of the piece moves.
std::optional<DraftPleat> draftOnLine(PieceContents piece, const Path& line)
{
    const auto [endA, endB] = takeLine(piece, line);
    if (!canSlash(piece, slashBetween(endA, endB)(piece.base)))
        return std::nullopt;
    const Run stretch = shorterWay(piece.base, endA, endB);
    return slash(std::move(piece), stretch);
}

std::optional<DraftPleat> draftBetween(PieceContents piece, const Path& staying, const Path& moving)
{
    auto [stayingA, stayingB] = takeLine(piece, staying);
    auto [movingA, movingB] = takeLine(piece, moving);
    const Shape& base = piece.base;
    const auto direction = [&](Id from, Id to) { return *base.position(to) - *base.position(from); };
    // Makes both lines run the same way, so that A faces A and B faces B. A staying line from
    // (0,0) to (0,10) and a moving one from (4,10) to (4,0) give -100, and the moving ends change
    // places.
    if (direction(stayingA, stayingB).dot(direction(movingA, movingB)) < 0.0)
        std::swap(movingA, movingB);
    // Only mouth B may be a single vertex, so lines that meet at A are turned round to meet at B.
    // If the A ends still coincide afterwards, the lines share both ends and leave no cloth
    // between them, which the test below refuses.
    if (stayingA == movingA) {
        std::swap(stayingA, stayingB);
        std::swap(movingA, movingB);
    }
    const Chain stayingSide = slashBetween(stayingA, stayingB)(base);
    const Chain movingSide = slashBetween(movingA, movingB)(base);
    if (stayingA == movingA || !canSlash(piece, stayingSide) || !canSlash(piece, movingSide) ||
        crosses(stayingSide, movingSide))
        return std::nullopt;

    const Run mouthA = shorterWay(base, stayingA, movingA);
    const Run mouthB = stayingB == movingB ? Run{stayingB, stayingB, Id()} : shorterWay(base, stayingB, movingB);
    // An edge can serve one fold only, so a mouth that takes in an edge of an existing fold is
    // refused.
    const auto isTaken = [&](Id edge) { return belongsToFold(piece, edge); };
    if (std::ranges::any_of(base.edgesOf(mouthA), isTaken) || std::ranges::any_of(base.edgesOf(mouthB), isTaken))
        return std::nullopt;
    return DraftPleat{std::move(piece), {mouthA, mouthB}};
}

/// The nearest line across the piece, and the nearest on the other side of the point; in the order of their making.
std::optional<DraftPleat> draftAround(const PieceContents& piece, Point2D point)
{
    std::vector<const Path*> lines;
    for (const Path& path : piece.base.paths) {
        if (crossesPiece(piece, path))
            lines.push_back(&path);
    }
    // The vector from the point to its foot on the line, taken as endless. Two lines lie on
    // opposite sides when their vectors point against each other.
    const auto towards = [&](const Path* line) {
        return Line2D(line->vertices.front().position, line->vertices.back().position).project(point) - point;
    };
    std::ranges::sort(lines, {}, [&](const Path* line) { return towards(line).module(); });
    // For upright lines at x = 0, 6 and 10 and a point at 4, the order is 6, 0, 10, and the pair
    // is 6 and 0. A point exactly on the nearest line has a zero vector there and finds no
    // opposite. With no lines at all the predicate never runs, so front() is not reached.
    const auto opposite =
        std::ranges::find_if(lines, [&](const Path* line) { return towards(line).dot(towards(lines.front())) < 0.0; });
    if (opposite == lines.end())
        return std::nullopt;
    // These are addresses of elements of paths, so the lower one stands earlier there. The older
    // line stays and the newer one moves.
    const auto [older, newer] = std::minmax(lines.front(), *opposite);
    return draftBetween(piece, *older, *newer);
}

std::optional<DraftPleat> draftFromPick(const PatternSelection& pick)
{
    if (!pick.piece())
        return std::nullopt;
    const PieceContents& piece = pick.piece()->contents();
    // A picked line that does not cross the piece ends the attempt; it does not fall back on the
    // lines around the point.
    if (const Path* line = pick.path())
        return crossesPiece(piece, *line) ? draftOnLine(piece, *line) : std::nullopt;
    return draftAround(piece, pick.position());
}

QUndoCommand* develop(const std::shared_ptr<Document>& document, const std::shared_ptr<Piece>& piece,
                      std::optional<DraftPleat> draft, const PleatInfo& info, QString* refusal)
{
    // Works on the draft alone, so a failure here leaves the document as it was. With no draft the
    // refusal is not filled in.
    if (!draft || !draft->pleat.develop(draft->piece, draft->pleat.withExactMeasures(draft->piece.base, info), refusal))
        return nullptr;
    DocumentEdit edit(document);
    // The whole contents are replaced, so the draft must stem from the piece as it is now; a
    // change made since would be lost.
    edit.contents(piece) = std::move(draft->piece);
    return edit.finish<DevelopPleatCommand>(DevelopPleatCommand::tr("Pleat"));
}

} // namespace

struct DevelopPleatCommand::PleatData {
    OutlineClicks ends;
    std::optional<DraftPleat> draft;
};

int DevelopPleatCommand::validateClick(const std::shared_ptr<Selection>& pick, std::shared_ptr<PleatData>& data)
{
    if (!data)
        data = std::make_shared<PleatData>();
    OutlineClicks& ends = data->ends;
    const PatternSelection& picked = PatternSelection::of(pick);
    const auto line = [&] { return Bezier{ends.point(0, ends.contents->base), ends.point(1, ends.contents->base)}; };

    if (ends.count() < 2) {
        // The second end is taken back when no slash can run between the two, so the count falls
        // to 1 and the user can choose another.
        if (ends.add(picked) && ends.count() == 2 && !canSlash(*ends.contents, {{line()}}))
            ends.places.pop_back();
        return ends.count();
    }
    const double toTheRight = Line2D(line().start, line().end).signedDistance(picked.position());
    // Too near the slash to tell a side: with a tolerance of 1, a click 0.5 away is passed over
    // and the count stays at 2.
    if (std::abs(toTheRight) <= picked.tolerance())
        return ends.count();

    // A fresh copy each time, so the vertices and the slit never reach the stored contents, and
    // another click can draft the other side.
    PieceContents piece = *ends.contents;
    const auto [endA, endB] = ends.makeVertices(piece);
    const Run stretch = wayRound(piece.base, endA, endB, toTheRight < 0.0);
    data->draft = slash(std::move(piece), stretch);
    return kComplete;
}

QUndoCommand* DevelopPleatCommand::create(const std::shared_ptr<Document>& document,
                                          const std::shared_ptr<PleatData>& data, const PleatInfo& info,
                                          QString* refusal)
{
    return data && data->ends.isCurrent() ? develop(document, data->ends.piece, data->draft, info, refusal) : nullptr;
}

bool DevelopPleatCommand::isValidForExpressMode(const std::shared_ptr<Selection>& pick, double* widthA, double* widthB)
{
    const std::optional<DraftPleat> draft = draftFromPick(PatternSelection::of(pick));
    if (!draft)
        return false;
    const PleatInfo measured = draft->pleat.describe(draft->piece.base);
    *widthA = measured.widthA;
    *widthB = measured.widthB;
    return true;
}

QUndoCommand* DevelopPleatCommand::create(const std::shared_ptr<Document>& document,
                                          const std::shared_ptr<Selection>& pick, const PleatInfo& info,
                                          QString* refusal)
{
    const PatternSelection& valid = PatternSelection::validIn(*document, pick);
    return develop(document, valid.piece(), draftFromPick(valid), info, refusal);
}

} // namespace OrvelSystem
