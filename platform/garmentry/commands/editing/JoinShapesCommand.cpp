#include "garmentry/commands/editing/JoinShapesCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/editing/Merging.h"
#include "garmentry/commands/features/SeamAllowance.h"
#include "garmentry/model/Grading.h"
#include "garmentry/scene/PatternSelection.h"

#include <cmath>
#include <deque>

namespace OrvelSystem {

struct JoinShapesCommand::ShapeInfo {
    std::shared_ptr<Selection> pick;
    bool keepSeam = false;
    std::shared_ptr<ShapeInfo> fixed = nullptr;
};

namespace {

/// A seam runs on through notches and gentle bends, up to a turn of this many degrees.
constexpr double kCornerTurn = 20.0;
/// Points of the two pieces that come to lie this near become one, in centimetres.
constexpr double kWeldDistance = 0.005;

/// What a click may mean, the likelier first: from corner to corner, or from key point to key point.
std::vector<Run> seamsAt(const PatternSelection& pick)
{
    const Path* path = pick.path();
    if (!path || path->role != Path::Role::Outline || !path->closed)
        return {};

    Path corners = *path;
    for (std::size_t i = 0; i < corners.vertices.size(); ++i) {
        const bool isCorner = std::abs(path->turnAt(i)) > kCornerTurn;
        corners.vertices[i].category = isCorner ? OrvelPoint::Category::Key : OrvelPoint::Category::OnCurve;
    }
    const std::size_t edge = *path->indexOfEdge(pick.place()->edge);
    std::vector<Run> seams{corners.runAround(edge), path->runAround(edge)};
    std::erase_if(seams, [](const Run& seam) { return seam.from == seam.to; });
    return seams;
}

/// A seam that meets the outline at a shallow angle ends at no corner, so two readings that are equally long win.
std::pair<Run, Run> matchingSeams(const PatternSelection& fixed, const PatternSelection& moving)
{
    const std::vector<Run> fixedSeams = seamsAt(fixed);
    const std::vector<Run> movingSeams = seamsAt(moving);
    for (const Run& a : fixedSeams) {
        for (const Run& b : movingSeams) {
            if (std::abs(fixed.piece()->base().chain(a).length() - moving.piece()->base().chain(b).length()) <=
                kWeldDistance)
                return {a, b};
        }
    }
    return {fixedSeams.front(), movingSeams.front()};
}

/// Turns and moves the guest, size by size, until its seam starts where the host's does and points the same way.
void layAgainst(PieceContents& guest, const Run& guestSeam, const PieceContents& host, const Run& hostSeam)
{
    editInEverySize(guest, [&](Shape& shape, std::size_t size) {
        const Segment2D from = chordOf(shape, guestSeam);
        const Segment2D to = chordOf(host.shape(size), hostSeam);
        shape.transform(Transform2D::rotation(to.vector().angle() - from.vector().angle(), from.p1)
                            .then(Transform2D::translation(to.p1 - from.p1)));
        return true;
    });
}

/// What remains of an outline without its seam: from the seam's end round to its start.
std::deque<Vertex> besidesSeam(Path outline, const Run& seam)
{
    outline.startAt(*outline.indexOfVertex(seam.to));
    return {outline.vertices.begin(),
            outline.vertices.begin() + static_cast<std::ptrdiff_t>(*outline.indexOfVertex(seam.from)) + 1};
}

bool meetInEverySize(const PieceContents& piece, const Vertex& a, const Vertex& b)
{
    const std::vector<Point2D> offsetsA = piece.offsetsOf(a.id);
    const std::vector<Point2D> offsetsB = piece.offsetsOf(b.id);
    return std::ranges::equal(offsetsA, offsetsB, [&](Point2D offsetA, Point2D offsetB) {
        return (a.position + offsetA).distance(b.position + offsetB) <= kWeldDistance;
    });
}

/// A seam with a corner in it goes on closing, like a zip, for as long as its sides lie together.
void zip(const PieceContents& piece, std::deque<Vertex>& before, std::deque<Vertex>& after)
{
    const auto meet = [&](std::size_t steps) {
        return meetInEverySize(piece, before[before.size() - 1 - steps], after[steps]);
    };
    while (before.size() > 2 && after.size() > 2 && meet(0) && meet(1)) {
        before.pop_back();
        after.pop_front();
    }
}

/// Leads the end of one remainder into the start of the other: by one vertex where they meet, else by a step.
void connect(PieceContents& piece, std::deque<Vertex>& before, std::deque<Vertex>& after)
{
    if (!meetInEverySize(piece, before.back(), after.front())) {
        weld(before.back(), Vertex{});
        return;
    }
    piece.redirectFeatures({{after.front().id, before.back().id}});
    weld(before.back(), after.front());
    after.pop_front();
}

void addSeamLine(PieceContents& piece, const Run& seam)
{
    editInEverySize(piece, [&](Shape& shape, std::size_t) {
        shape.paths.push_back(Path::along(shape.chain(seam), Path::Role::Internal, false));
        return true;
    });
}

void mergeOutlines(PieceContents& piece, const Run& hostSeam, const Run& guestSeam)
{
    const Path guestOutline = *piece.base.pathOf(guestSeam.via);
    std::deque<Vertex> host = besidesSeam(*piece.base.pathOf(hostSeam.via), hostSeam);
    std::deque<Vertex> guest = besidesSeam(guestOutline, guestSeam);
    zip(piece, host, guest);
    zip(piece, guest, host);
    for (const Id end : {host.front().id, host.back().id, guest.front().id, guest.back().id})
        divideAllowancesAt(piece, end);
    connect(piece, host, guest);
    connect(piece, guest, host);

    std::erase(piece.base.paths, guestOutline);
    Path& outline = *piece.base.pathOf(hostSeam.via);
    piece.redirectFeatures({{guestOutline.id, outline.id}});
    outline.vertices.assign(host.begin(), host.end());
    outline.vertices.insert(outline.vertices.end(), guest.begin(), guest.end());
}

void join(PieceContents& host, const PatternSelection& fixed, const PatternSelection& moving, bool keepSeam)
{
    auto [hostSeam, guestSeam] = matchingSeams(fixed, moving);
    const PieceContents& movingPiece = moving.piece()->contents();
    if (!host.isGraded() && movingPiece.isGraded())
        host = inNest(host, movingPiece.nest);
    PieceContents guest = inNest(movingPiece, host.nest);

    // Two outlines that run the same way round pass their common seam in opposite directions.
    Path& guestOutline = *guest.base.pathOf(guestSeam.via);
    if (guestOutline.chain().signedArea() * host.base.pathOf(hostSeam.via)->chain().signedArea() < 0.0) {
        guestOutline.reverse();
        guestSeam = guestSeam.reversed();
    }
    const Chain seam = host.base.chain(hostSeam);
    if (seam.distanceTo(seam.nearest(fixed.point())) <= seam.length() / 2.0)
        layAgainst(guest, guestSeam.reversed(), host, hostSeam);
    else
        layAgainst(guest, guestSeam, host, hostSeam.reversed());

    if (keepSeam)
        addSeamLine(host, hostSeam);
    absorb(host, guest);
    mergeOutlines(host, hostSeam, guestSeam);
}

} // namespace

std::shared_ptr<JoinShapesCommand::ShapeInfo> JoinShapesCommand::getFixedShape(const std::shared_ptr<Selection>& pick,
                                                                               bool keepSeam)
{
    return seamsAt(PatternSelection::of(pick)).empty() ? nullptr
                                                       : std::make_shared<ShapeInfo>(ShapeInfo{pick, keepSeam});
}

std::shared_ptr<JoinShapesCommand::ShapeInfo> JoinShapesCommand::getMovingShape(const std::shared_ptr<Selection>& pick,
                                                                                const std::shared_ptr<ShapeInfo>& fixed)
{
    if (!fixed || seamsAt(PatternSelection::of(pick)).empty() || pick->piece() == fixed->pick->piece())
        return nullptr;
    return std::make_shared<ShapeInfo>(ShapeInfo{pick, false, fixed});
}

JoinShapesCommand* JoinShapesCommand::create(const std::shared_ptr<Document>& document,
                                             const std::shared_ptr<ShapeInfo>& moving)
{
    if (!moving || !moving->fixed)
        return nullptr;
    const PatternSelection& fixedPick = PatternSelection::validIn(*document, moving->fixed->pick);
    const PatternSelection& movingPick = PatternSelection::validIn(*document, moving->pick);
    if (seamsAt(fixedPick).empty() || seamsAt(movingPick).empty())
        return nullptr;

    DocumentEdit edit(document);
    join(edit.contents(fixedPick.piece()), fixedPick, movingPick, moving->fixed->keepSeam);
    edit.removePiece(movingPick.piece());
    return edit.finish<JoinShapesCommand>(tr("Join Shapes"));
}

} // namespace OrvelSystem
