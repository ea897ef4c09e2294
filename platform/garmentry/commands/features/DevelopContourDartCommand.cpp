#include "garmentry/commands/features/DevelopContourDartCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/features/ContourDartFeature.h"
#include "garmentry/commands/features/OutlineClicks.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/model/Grading.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// A V is sharper than a square corner: the outline turns back by more degrees than this.
constexpr double kLeastTurnOfV = 91.0;
/// By how much a leg of a V may be longer than its chord, in centimetres.
constexpr double kLegSlack = 0.02;

/// A piece with the points of a dart, which is still to be developed.
struct DraftDart {
    PieceContents piece;
    ContourDartFeature dart;
};

using ApexPosition = std::function<Point2D(const Shape&)>;

/// A notch between the legs would be folded out of sight. The legs meet where it was, so the nearer one takes it.
void moveNotchesToLegs(Shape& shape, const Run& mouth)
{
    const std::vector<Id> vertices = shape.verticesOf(mouth);
    Vertex& first = *shape.vertex(mouth.from);
    Vertex& second = *shape.vertex(mouth.to);
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
        Vertex& inner = *shape.vertex(vertices[i]);
        Vertex& leg =
            inner.position.distance(first.position) <= inner.position.distance(second.position) ? first : second;
        if (!leg.notch)
            std::swap(leg.notch, inner.notch);
    }
}

/// Nothing where no dart can be made, whatever its characteristics; the refusal then says why, where it can.
std::optional<DraftDart> draftDart(PieceContents piece, const Run& mouth, const ApexPosition& apexIn,
                                   QString* refusal = nullptr)
{
    const Id apex = Id::create();
    editInEverySize(piece, [&](Shape& shape, std::size_t) {
        shape.marks.push_back({.position = apexIn(shape), .id = apex});
        return true;
    });
    moveNotchesToLegs(piece.base, mouth);
    const ContourDartFeature dart(mouth, apex);
    const auto isTaken = [&](Id element) { return belongsToFold(piece, element); };
    const auto crossesAnother = [&](const Chain& leg) { return crossesFold(piece, leg); };
    if (std::ranges::any_of(piece.base.verticesOf(mouth), isTaken) ||
        std::ranges::any_of(dart.sides(piece.base), crossesAnother)) {
        if (refusal)
            *refusal = DevelopContourDartCommand::tr("No dart: it would cross another dart or pleat");
        return std::nullopt;
    }

    DraftDart trial{piece, dart};
    if (!trial.dart.develop(trial.piece, dart.describe(piece.base), refusal))
        return std::nullopt;
    return DraftDart{std::move(piece), dart};
}

/// An apex on a point of the piece is graded with that point. Any other keeps its place before the mouth.
ApexPosition apexAt(const PatternSelection& pick, const OutlineClicks& clicks, const Chain& baseMouth, const Run& mouth)
{
    if (pick.kind() == Selection::Kind::Point && pick.piece() == clicks.piece) {
        return
            [id = pick.id(), point = pick.point()](const Shape& shape) { return shape.position(id).value_or(point); };
    }
    const Point2D chord = baseMouth.end() - baseMouth.start();
    const Point2D arm = pick.point() - midpoint(baseMouth.start(), baseMouth.end());
    return [=](const Shape& shape) {
        const Chain here = shape.chain(mouth);
        return midpoint(here.start(), here.end()) + arm.rotated(chord.angle(here.end() - here.start()));
    };
}

std::optional<DraftDart> draftFromClicks(const OutlineClicks& clicks, const PatternSelection& apex, QString* refusal)
{
    PieceContents piece = *clicks.contents;
    const auto [first, second] = clicks.makeVertices(piece);
    const Run mouth = shorterWay(piece.base, first, second);
    auto draft = draftDart(piece, mouth, apexAt(apex, clicks, piece.base.chain(mouth), mouth), refusal);

    // A dart takes out the same in every size, unless it is placed on points that are graded otherwise.
    const bool onOwnPoints = !clicks.contents->base.vertex(first) && !clicks.contents->base.vertex(second);
    if (draft && onOwnPoints && !draft->dart.ungradeWidth(draft->piece)) {
        if (refusal)
            *refusal = DevelopContourDartCommand::tr("No dart: the piece cannot take it as wide in every size");
        return std::nullopt;
    }
    return draft;
}

/// The two straight segments that meet at the vertex, if they cut a V into the piece.
std::optional<Run> legsAround(const Shape& shape, const Path& outline, std::size_t vertex)
{
    const double inwardTurn = -outwardTurnAt(outline, vertex);
    const Run arriving = outline.runAround(outline.previous(vertex));
    const Run leaving = outline.runAround(vertex);
    const auto isStraight = [&](const Run& leg) {
        const Chain chain = shape.chain(leg);
        return chain.length() - chain.start().distance(chain.end()) <= kLegSlack;
    };
    if (inwardTurn < kLeastTurnOfV || !isStraight(arriving) || !isStraight(leaving))
        return std::nullopt;
    return Run{arriving.from, leaving.to, arriving.via};
}

std::optional<DraftDart> draftFromV(const PatternSelection& pick)
{
    const Path* outline = pick.path();
    if (!outline || outline != pick.piece()->base().outline() || !outline->closed)
        return std::nullopt;
    // The pick is on one of the legs. At the end of a leg it may as well name the edge beside the V.
    const Run segment = *pick.run();
    for (const Id apex : {segment.from, segment.to}) {
        if (const auto mouth = legsAround(pick.piece()->base(), *outline, *outline->indexOfVertex(apex))) {
            return draftDart(pick.piece()->contents(), *mouth,
                             [apex](const Shape& shape) { return shape.vertex(apex)->position; });
        }
    }
    return std::nullopt;
}

void measure(const DraftDart& draft, double& width, double& length)
{
    const ContourDartInfo measured = draft.dart.describe(draft.piece.base);
    width = measured.width;
    length = measured.length;
}

QUndoCommand* develop(const std::shared_ptr<Document>& document, const std::shared_ptr<Piece>& piece,
                      std::optional<DraftDart> draft, const ContourDartInfo& info, QString* refusal)
{
    if (!draft || !draft->dart.develop(draft->piece, draft->dart.withExactMeasures(draft->piece.base, info), refusal))
        return nullptr;
    DocumentEdit edit(document);
    edit.contents(piece) = std::move(draft->piece);
    return edit.finish<DevelopContourDartCommand>(DevelopContourDartCommand::tr("Dart"));
}

} // namespace

struct DevelopContourDartCommand::DartData {
    OutlineClicks legs;
    std::optional<DraftDart> draft;
};

int DevelopContourDartCommand::validateClick(const std::shared_ptr<Selection>& pick, std::shared_ptr<DartData>& data,
                                             double& width, double& length, QString* refusal)
{
    if (!data)
        data = std::make_shared<DartData>();
    if (data->legs.count() < 2) {
        data->legs.add(PatternSelection::of(pick));
        return data->legs.count();
    }
    data->draft = draftFromClicks(data->legs, PatternSelection::of(pick), refusal);
    if (!data->draft)
        return data->legs.count();
    measure(*data->draft, width, length);
    return kComplete;
}

QUndoCommand* DevelopContourDartCommand::create(const std::shared_ptr<Document>& document,
                                                const std::shared_ptr<DartData>& data, const ContourDartInfo& info,
                                                QString* refusal)
{
    return data && data->legs.isCurrent() ? develop(document, data->legs.piece, data->draft, info, refusal) : nullptr;
}

bool DevelopContourDartCommand::isValidForExpressMode(const std::shared_ptr<Selection>& pick, double* width,
                                                      double* length)
{
    const std::optional<DraftDart> draft = draftFromV(PatternSelection::of(pick));
    if (draft)
        measure(*draft, *width, *length);
    return draft.has_value();
}

QUndoCommand* DevelopContourDartCommand::create(const std::shared_ptr<Document>& document,
                                                const std::shared_ptr<Selection>& pick, const ContourDartInfo& info,
                                                QString* refusal)
{
    const PatternSelection& valid = PatternSelection::validIn(*document, pick);
    return develop(document, valid.piece(), draftFromV(valid), info, refusal);
}

} // namespace OrvelSystem
