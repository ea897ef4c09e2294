/*
 * Works out how seam allowances meet or end at a vertex, and stores a finish once one is chosen.
 * The corner is derived at each call from the turn of the path and the allowances on its two
 * edges; a stored SeamCorner overrides only the default finish and the numbering of the sides. The
 * inspectors and finishCorner both start from seamCornerAt, so what is shown and what can be
 * changed pass the same test.
 */
#include "garmentry/commands/features/SeamCorner.h"

#include "garmentry/commands/features/SeamAllowance.h"
#include "garmentry/commands/features/SharedValues.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/info/ObjectInfo.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem {
namespace {

std::shared_ptr<const SeamCorner> chosenCornerAt(const PieceContents& piece, Id vertex)
{
    const auto corners = piece.featuresOf<SeamCorner>();
    const auto found = std::ranges::find(corners, vertex, &SeamCorner::vertex);
    return found == corners.end() ? nullptr : *found;
}

/// Its objects are vertices, since most corners have no feature. Corners and ends are two kinds, each with its dialog.
template <bool ends>
class SeamCornerInspector : public Inspector<SeamCornerInfo>
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::SeamCornerInfo)

public:
    QString name() const override { return ends ? tr("Seam's End Corner") : tr("Seam Corner"); }

    std::vector<Id> objectsAt(const PieceContents& piece, Id element) const override
    {
        // The element may be a stored corner or a bare vertex. Both lead to the vertex, so a
        // corner keeps one identity before and after its finish is chosen.
        const auto chosen = std::dynamic_pointer_cast<const SeamCorner>(piece.feature(element));
        const Id vertex = chosen ? chosen->vertex() : element;
        const auto corner = seamCornerAt(piece, vertex);
        return corner && corner->finish.isEnd() == ends ? std::vector{vertex} : std::vector<Id>();
    }

    SeamCornerInfo describe(const Objects& objects) const override
    {
        SeamCornerInfo record;
        record.endCorner = ends;
        std::vector<CornerFinish> finishes;
        for (const Object& object : objects) {
            const CornerState corner = *seamCornerAt(object.piece->contents(), object.id);
            finishes.push_back(corner.finish);
            record.types << corner.finish.type;
            record.corners.append({corner.position, corner.tangent1, corner.tangent2});
        }
        // Cut corners of 1.5 and 2.0 differ and give -1. One corner whose type takes no distance
        // also leaves the record at its default of -1.
        if (std::ranges::all_of(finishes, &CornerFinish::takesDistance))
            record.distance = sharedValue(finishes, &CornerFinish::distance).value_or(kUndeterminedLength);
        return record;
    }

    bool change(DocumentEdit& edit, const Object& object, const SeamCornerInfo& answer) const override
    {
        // The viewer answers with one type for all the objects, so the list must not be empty.
        // None lets each corner keep its own finish.
        return finishCorner(edit.contents(object.piece), object.id, {answer.types.front(), answer.distance});
    }
};

const ObjectInfo::Registration<SeamCornerInspector<false>> cornerRegistration;
const ObjectInfo::Registration<SeamCornerInspector<true>> endRegistration;

} // namespace

CornerFinish CornerFinish::swapped() const
{
    // Only the types that name one side change, as HemSide1 to HemSide2. They take no distance, so
    // giving back the bare type loses nothing.
    for (const auto& [one, two] : {std::pair(CornerType::HemSide1, CornerType::HemSide2),
                                   std::pair(CornerType::SquareSide1, CornerType::SquareSide2)}) {
        if (type == one || type == two)
            return {type == one ? two : one};
    }
    return *this;
}

std::optional<CornerState> seamCornerAt(const PieceContents& piece, Id vertex)
{
    const Path* path = piece.base.pathOf(vertex);
    const auto index = path ? path->indexOfVertex(vertex) : std::nullopt;
    // A turn of 8 degrees is no corner, while one of -12 passes here and may still be an end. The
    // index is tested first because the rest dereferences it and the path.
    if (!index || std::abs(path->turnAt(*index)) < kLeastCornerTurn || !boundsCloth(path))
        return std::nullopt;
    const std::size_t previous = path->previous(*index);
    const bool arrives = allowanceOn(piece, path->vertices[previous].edge) != nullptr;
    const bool leaves = allowanceOn(piece, path->vertices[*index].edge) != nullptr;
    // An allowance on just one of the two edges ends here, whichever way the path turns. With one
    // on both, the corner must point outward.
    const bool isEnd = arrives != leaves;
    if (!isEnd && (!arrives || outwardTurnAt(*path, *index) < 0.0))
        return std::nullopt;

    // The arriving edge's tangent points into the corner, so it is negated to lead away from it
    // like the other.
    CornerState corner{.finish = {isEnd ? CornerType::EndExtension : CornerType::Standard},
                       .position = path->vertices[*index].position,
                       .tangent1 = -path->edge(previous).tangentAt(1.0),
                       .tangent2 = path->edge(*index).tangentAt(0.0)};
    // A stored finish of the other kind is passed over. If one of two allowances goes, a chosen
    // hem gives way to EndExtension.
    if (const auto chosen = chosenCornerAt(piece, vertex); chosen && chosen->finish.isEnd() == isEnd) {
        corner.finish = chosen->finish;
        corner.side1Arrives = !piece.base.isBackwards(chosen->side1);
    }
    if (!corner.side1Arrives)
        std::swap(corner.tangent1, corner.tangent2);
    return corner;
}

bool finishCorner(PieceContents& piece, Id vertex, CornerFinish finish)
{
    const auto current = seamCornerAt(piece, vertex);
    if (!current)
        return false;
    if (finish.type == CornerType::None)
        return true;
    // Types without a distance get 0, so that a leftover number cannot make two equal finishes
    // compare as different.
    finish.distance = finish.takesDistance() ? editedLength(current->finish.distance, finish.distance) : 0.0;
    if (finish.isEnd() != current->finish.isEnd() || !std::isfinite(finish.distance))
        return false;
    if (finish == current->finish)
        return true;

    const Path& path = *piece.base.pathOf(vertex);
    const std::size_t index = *path.indexOfVertex(vertex);
    auto corner = std::make_shared<SeamCorner>();
    if (const auto chosen = chosenCornerAt(piece, vertex))
        corner->id = chosen->id;
    corner->anchors = {vertex};
    corner->finish = finish;
    // The run has to lead into the corner, so the leaving edge is turned round when it is side 1.
    // The numbering stays as seamCornerAt reported it.
    corner->side1 =
        current->side1Arrives ? path.run(path.previous(index), index) : path.run(index, path.next(index)).reversed();
    piece.setFeature(std::move(corner));
    return true;
}

} // namespace OrvelSystem
