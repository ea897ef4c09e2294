/*
 * Divides a piece into two along a crossing line and shares its contents out between them. split()
 * marks the cut on a copy of the contents, cutOutline() closes each half along the cut, and
 * keepWhatBelongs() then gives lines, marks and placed texts to the half they lie in. The ends and
 * crossings must be marked before the outline is cut, and ids are renewed only after the sharing
 * out. The document is edited once both halves exist.
 */
#include "garmentry/commands/editing/SplitShapeCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/Slash.h"
#include "garmentry/commands/editing/CrossCut.h"
#include "garmentry/commands/editing/Merging.h"
#include "garmentry/commands/features/SeamAllowance.h"
#include "garmentry/model/Grading.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

using Belongs = std::function<bool(Point2D)>;

/// Keeps the outline from one vertex forwards to the other, and closes it along the way back.
void closeAlong(Path& outline, Id from, Id to, const Chain& wayBack)
{
    std::vector<Vertex>& vertices = outline.vertices;
    // The second index is looked up after the loop has been made to start at the first vertex. For
    // A B C D E from D to B, the loop becomes D E A B C, and cutting after B leaves D E A B.
    outline.startAt(*outline.indexOfVertex(from));
    vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(*outline.indexOfVertex(to)) + 1, vertices.end());
    vertices.front().category = vertices.back().category = OrvelPoint::Category::Key;

    const std::vector<Vertex> laid = Path::along(wayBack, outline.role, false).vertices;
    weld(vertices.back(), laid.front());
    // Both ends of the way back are in the outline already: its first vertex was welded to the
    // last one kept, and its last is the front, which the closed loop returns to. B X D thus adds
    // only X.
    vertices.insert(vertices.end(), laid.begin() + 1, laid.end() - 1);
}

// The middle decides for the whole edge, which works because split() has marked vertices where the
// lines cross the cut.
bool edgeBelongs(const Path& path, std::size_t edge, const Belongs& belongs)
{
    return belongs(path.edge(edge).pointAt(0.5));
}

/// The stretches of the path that belong, each as a path of its own.
std::vector<Path> fragments(Path path, const Belongs& belongs)
{
    if (path.edgeCount() == 0)
        return !path.vertices.empty() && belongs(path.vertices.front().position) ? std::vector{path}
                                                                                 : std::vector<Path>();

    // A path that belongs entirely is returned as it is, so a closed one stays closed.
    std::size_t firstForeign = 0;
    while (firstForeign < path.edgeCount() && edgeBelongs(path, firstForeign, belongs))
        ++firstForeign;
    if (firstForeign == path.edgeCount())
        return {path};
    // No fragment then runs across the start of a loop.
    if (path.closed)
        path.startAt(firstForeign);

    // Each run of neighbouring edges that belong becomes one open path. If edges 0, 1 and 3 of an
    // open path belong, the results hold vertices 0 to 2 and 3 to 4.
    std::vector<Path> result;
    bool continues = false;
    for (std::size_t i = 0; i < path.edgeCount(); ++i) {
        const bool starts = !continues;
        continues = edgeBelongs(path, i, belongs);
        if (!continues)
            continue;
        if (starts)
            result.push_back({path.role, false, {path.vertices[i]}});
        result.back().vertices.push_back(path.vertices[path.next(i)]);
    }
    for (Path& fragment : result)
        weld(fragment.vertices.back(), Vertex{});
    return result;
}

void keepWhatBelongs(Shape& shape, Id cutLine, const Belongs& belongs)
{
    // The outline is kept whole, as closeAlong() has already cut it to this half. The list is
    // replaced only after the loop, which still reads the old one.
    std::vector<Path> paths{*shape.outline()};
    for (const Path& path : shape.paths) {
        if (path.id != cutLine && &path != shape.outline())
            std::ranges::move(fragments(path, belongs), std::back_inserter(paths));
    }
    shape.paths = std::move(paths);
    std::erase_if(shape.marks, [&](const Mark& mark) { return !belongs(mark.position); });
    // A text without a place of its own stays in both halves.
    std::erase_if(shape.texts, [&](const PieceText& text) { return text.isPlaced() && !belongs(text.position); });
}

/// How far the point lies outside the loop.
double distanceOutside(const Chain& loop, Point2D point)
{
    return loop.contains(point) ? 0.0 : loop.distanceFrom(point);
}

/// New ids for all that one half shares with the other.
Renaming freshIdsForShared(const Shape& half, const Shape& other)
{
    // The outline needs a new id even though its shape differs, since both halves copied it from
    // the same path. Points that only this half holds keep theirs.
    Renaming newIds{{half.outline()->id, Id::create()}};
    half.forEachPoint([&](Id id, Point2D) {
        if (other.contains(id))
            newIds.emplace(id, Id::create());
    });
    return newIds;
}

struct Halves {
    PieceContents larger;
    PieceContents smaller;
};

std::optional<Halves> cutOutline(const PieceContents& whole, const CrossCut& cut, CrossCut::Ends ends)
{
    std::vector<Chain> cuts;
    for (std::size_t size = 0; size < whole.sizeCount(); ++size)
        cuts.push_back(cut.chain(whole.shape(size), ends));
    // Gives the cut as many edges in each size, so that closeAlong() adds the same number of
    // vertices everywhere.
    equalizeEdgeCounts(cuts);

    Halves halves{whole, whole};
    const auto close = [&](PieceContents& half, Id from, Id to) {
        return editInEverySize(half, [&](Shape& shape, std::size_t size) {
            // The cut runs from the first end to the second. A half that keeps the outline up to
            // the second end must come back along it reversed.
            closeAlong(*shape.outline(), from, to, to == ends.first ? cuts[size] : cuts[size].reversed());
            return true;
        });
    };
    if (!close(halves.larger, ends.first, ends.second) || !close(halves.smaller, ends.second, ends.first))
        return std::nullopt;
    if (halves.larger.base.outline()->chain().area() < halves.smaller.base.outline()->chain().area())
        std::swap(halves.larger, halves.smaller);
    return halves;
}

std::optional<Halves> split(PieceContents whole, const CrossCut& cut)
{
    const auto ends = cut.markEnds(whole);
    if (!ends)
        return std::nullopt;
    divideAllowancesAt(whole, ends->first);
    divideAllowancesAt(whole, ends->second);
    // Lines that cross the cut, the grain line among them, go on in both halves.
    for (const Path& path : Shape(whole.base).paths) {
        // The loop walks a copy of the base shape, because marking crossings changes the paths of
        // the whole.
        if (path.id != cut.line && path.role != Path::Role::Outline)
            markCrossings(whole, path.id, [&](const Shape& shape) { return cut.chain(shape, *ends); });
    }

    auto halves = cutOutline(whole, cut, *ends);
    if (!halves)
        return std::nullopt;
    const Chain larger = halves->larger.base.outline()->chain();
    const Chain smaller = halves->smaller.base.outline()->chain();
    // A point outside both halves goes to the nearer one: 3 from the larger and 5 from the smaller
    // means the larger. A tie, as on the cut itself, also goes to the larger, and not_fn() gives
    // the smaller half exactly the rest.
    const auto inLarger = [&](Point2D point) {
        return distanceOutside(larger, point) <= distanceOutside(smaller, point);
    };
    keepWhatBelongs(halves->larger.base, cut.line, inLarger);
    keepWhatBelongs(halves->smaller.base, cut.line, std::not_fn(inLarger));
    // Has to follow the sharing out: before it, both halves still hold nearly everything, and
    // points that end up in one half alone would lose their ids.
    rename(halves->smaller, freshIdsForShared(halves->smaller.base, halves->larger.base));
    return halves;
}

} // namespace

SplitShapeCommand* SplitShapeCommand::create(const std::shared_ptr<Document>& document,
                                             const std::shared_ptr<Selection>& pick)
{
    // The split works on a copy, so a refusal leaves the document untouched.
    const auto cut = CrossCut::at(PatternSelection::validIn(*document, pick));
    auto halves = cut ? split(pick->piece()->contents(), *cut) : std::nullopt;
    if (!halves)
        return nullptr;

    DocumentEdit edit(document);
    edit.contents(pick->piece()) = std::move(halves->larger);
    edit.addPiece(std::move(halves->smaller));
    return edit.finish<SplitShapeCommand>(tr("Split Shapes"));
}

} // namespace OrvelSystem
