/*
 * Joins lines at a picked point. The picked line is turned so that the point is its last vertex,
 * and is closed if its own ends meet. Otherwise it is continued by another line of the piece, or
 * by one taken in from a loose piece, and closing is tried again. The picked vertex keeps its id
 * throughout, and features are redirected before the vertices and lines that they refer to are
 * merged. At a point that is not the end of an open line, only the category changes.
 */
#include "garmentry/commands/editing/AttachSegmentsCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/editing/Merging.h"
#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// Ends that lie this near meet, in centimetres. It does not depend on the zoom: attaching must not bend a line.
constexpr double kMeetDistance = 0.05;

bool meets(const Vertex& vertex, Point2D point)
{
    return vertex.position.distance(point) <= kMeetDistance;
}

const Path* otherLineEndingAt(const Shape& shape, const Path& line, Point2D point)
{
    // Only an open line of the same role can continue this one, so an internal line is not joined
    // to an outline.
    const auto found = std::ranges::find_if(shape.paths, [&](const Path& path) {
        return path.id != line.id && path.role == line.role && !path.closed && path.edgeCount() > 0 &&
               (meets(path.vertices.front(), point) || meets(path.vertices.back(), point));
    });
    return found == shape.paths.end() ? nullptr : &*found;
}

/// Takes the loose piece whose line ends at the point, if there is one, into this piece.
void absorbLooseLine(DocumentEdit& edit, const std::shared_ptr<Piece>& piece, const Path& line, Point2D point)
{
    for (const auto& other : edit.document()->pieces()) {
        if (other == piece || !otherLineEndingAt(other->base(), line, point))
            continue;
        // A piece with a closed outline is not a loose line, even where one of its internal lines
        // ends at the point.
        if (const Path* outline = other->base().outline(); outline && outline->closed)
            continue;
        PieceContents& contents = edit.contents(piece);
        // The other piece is brought into this one's nest first, so that their sizes correspond
        // when they merge.
        absorb(contents, inNest(other->contents(), contents.nest));
        edit.removePiece(other);
        return;
    }
}

/// Continues the line, which ends at the joint, by the other one.
void append(PieceContents& contents, Id joint, Path other)
{
    // The other line is passed by value because its original is erased here. The erasure can also
    // shift the paths, so the line is looked up only afterwards.
    std::erase(contents.base.paths, other);
    Path& line = *contents.base.pathOf(joint);
    // With a line A to J and another K to J, the other is turned to run J to K, and the result
    // runs A, J, K.
    if (!meets(other.vertices.front(), line.vertices.back().position))
        other.reverse();
    // Follows the turning, since only then is the front vertex the one that merges into the joint.
    contents.redirectFeatures({{other.vertices.front().id, joint}, {other.id, line.id}});
    continueWith(line, other);
}

/// Gives whether the line has been closed. Its last vertex stays.
bool closeIfEndsMeet(PieceContents& contents, Path& line)
{
    // A line of two vertices would be left with a single one after closing.
    if (line.vertices.size() < 3 || !meets(line.vertices.front(), line.vertices.back().position))
        return false;
    // Redirecting and welding both need the first vertex, so they come before it is erased. From
    // A, B, C, D with D on A, the loop B, C, D remains.
    contents.redirectFeatures({{line.vertices.front().id, line.vertices.back().id}});
    weld(line.vertices.back(), line.vertices.front());
    line.vertices.erase(line.vertices.begin());
    line.closed = true;
    if (!contents.base.outline())
        line.role = Path::Role::Outline;
    return true;
}

bool attachAtEnd(DocumentEdit& edit, const std::shared_ptr<Piece>& piece, Id end)
{
    PieceContents& contents = edit.contents(piece);
    // A copy, because its role and id are still needed after the contents have changed.
    const Path line = *contents.base.pathOf(end);
    const Point2D point = *contents.base.position(end);
    // Both closing and appending work on the last vertex, so the joint must be there.
    if (line.vertices.front().id == end)
        contents.base.pathOf(end)->reverse();
    if (closeIfEndsMeet(contents, *contents.base.pathOf(end)))
        return true;

    if (!otherLineEndingAt(contents.base, line, point))
        absorbLooseLine(edit, piece, line, point);
    // Searched for again, because the line may only now have come in from the loose piece.
    const Path* other = otherLineEndingAt(contents.base, line, point);
    if (!other)
        return false;
    append(contents, end, *other);
    // The far end of the added line may lie on the start of this one. Joining has already
    // succeeded, so the result is not needed.
    closeIfEndsMeet(contents, *contents.base.pathOf(end));
    return true;
}

} // namespace

AttachSegmentsCommand* AttachSegmentsCommand::create(const std::shared_ptr<Document>& document,
                                                     const std::shared_ptr<Selection>& pick)
{
    const PatternSelection& picked = PatternSelection::validIn(*document, pick);
    const Path* path = picked.path();
    if (picked.kind() != Selection::Kind::Point || !path)
        return nullptr;

    DocumentEdit edit(document);
    const Id joint = picked.id();
    const bool isEnd = !path->closed && (joint == path->vertices.front().id || joint == path->vertices.back().id);
    // An end with nothing to join declines the whole command, while a point within a line goes
    // straight on to the change of category.
    if (isEnd && !attachAtEnd(edit, picked.piece(), joint))
        return nullptr;
    edit.contents(picked.piece()).base.vertex(joint)->category = OrvelPoint::Category::OnCurve;
    return edit.finish<AttachSegmentsCommand>(tr("Attach Segments"));
}

} // namespace OrvelSystem
