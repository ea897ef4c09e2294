/*
 * Resizes, shifts or bulges one picked run of a piece and packs the result into a command. The
 * one-step create() and the size-by-size mode both gather their changes in a SegmentData, whose
 * working copy is edited while the piece in the document stays as it is. A change passes through
 * change() and apply() to resized(), which computes the new chain, and relayRun() lays that into
 * the shape. The second create() then checks the working copy against the document and the folds,
 * and the first redo() takes up the modified piece. When the one-step change fails, whyNot() looks
 * through the sizes for the reason.
 */
#include "garmentry/commands/editing/SegmentLengthCommand.h"

#include "garmentry/commands/PointMoves.h"
#include "garmentry/commands/Refusal.h"
#include "garmentry/commands/editing/PickedRun.h"
#include "garmentry/geometry/Bulge.h"
#include "garmentry/model/Grading.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace OrvelSystem {

struct SegmentLengthCommand::SegmentData {
    SegmentData(std::shared_ptr<Document> document, PickedRun picked)
        : document(std::move(document)), segment(std::move(picked)), before(segment.piece->sharedContents()),
          working(*before)
    {}

    QList<double> lengths() const;
    /// One size of the piece, or all of them.
    bool change(const Param& param, std::optional<std::size_t> onlySize = std::nullopt);
    /// Why the change cannot be made, in one line.
    QString whyNot(const Param& param) const;
    bool changeDocumentSize(const Param& param, int row);

    // The order of these fields matters, since they are initialised in it: before is read from the
    // piece in segment, and working is copied from before.
    std::shared_ptr<Document> document;
    PickedRun segment;
    // Kept as the very object that the piece held at the start, so that create() can tell by its
    // address whether the piece has been given other contents since.
    std::shared_ptr<const PieceContents> before;
    PieceContents working;
};

namespace {

using Param = SegmentLengthCommand::Param;

// Only the values of the chosen mode count: along the segment the two distances are ignored, and
// otherwise the added length is.
bool changesNothing(const Param& param)
{
    return param.alongSegment ? std::abs(param.lengthToAdd) <= kEpsilon
                              : Point2D(param.distanceX, param.distanceY).equals(Point2D::origin());
}

/// The chord of that length which differs from this one only as the options allow; not finite when there is none.
Point2D resizedChord(Point2D chord, double length, const Param& param)
{
    // Finds the missing leg by Pythagoras and lets it point the way it did before. The chord (6,
    // 8) at length 17 along X only becomes (15, 8), as 289 - 64 = 225. A length below the kept leg
    // gives the root of a negative number, NaN, which withEnds() declines.
    const auto otherLeg = [length](double leg, double sign) {
        return std::copysign(std::sqrt(length * length - leg * leg), sign);
    };
    if (param.xOnly)
        return {otherLeg(chord.y, chord.x), chord.y};
    if (param.yOnly)
        return {chord.x, otherLeg(chord.x, chord.y)};
    return chord.normalized() * length;
}

// A similarity turns, scales and shifts the chain as a whole, so a curve keeps its shape between
// the new ends.
std::optional<Chain> withEnds(const Chain& chain, Point2D start, Point2D end)
{
    if (!end.isFinite() || start.equals(end, kSamePlace))
        return std::nullopt;
    return chain.transformed(Transform2D::similarity({chain.start(), chain.end()}, {start, end}));
}

/// A straight edge of an outline is bowed away from the cloth.
std::optional<Chain> bulged(const Chain& chain, double length, bool clothOnLeft)
{
    // The side to bow to depends on the chain's direction. With the cloth on the left the chain is
    // therefore bulged backwards, and the result is turned round again so that it still runs from
    // the old start to the old end.
    if (!clothOnLeft)
        return bulgedToLength(chain, length);
    const auto backwards = bulgedToLength(chain.reversed(), length);
    return backwards ? std::optional(backwards->reversed()) : std::nullopt;
}

/// Why the run cannot take the change in this size; empty where it can.
QString whyNotResized(const Shape& shape, const Run& run, const Param& param)
{
    const auto say = [](const char* text) {
        return QCoreApplication::translate("OrvelSystem::SegmentLengthCommand", text);
    };
    const Chain chain = shape.chain(run);
    if (chain.empty() || chain.start().equals(chain.end(), kSamePlace))
        return say("the segment's ends lie on one place");
    if (!param.alongSegment)
        return say("its end would come to lie on its start");
    const double length = chain.length() + param.lengthToAdd;
    // The negated comparison refuses NaN as well. A segment of 5 with -5 added ends here.
    if (!(length > kSamePlace))
        return say("nothing would be left of the segment");
    const double apart = chain.start().distance(chain.end());
    if (param.keepExtremes && length < apart)
        return say("the segment cannot be shorter than its kept ends lie apart (%1)").arg(lengthText(apart));
    const Point2D chord = chain.end() - chain.start();
    // It is the chord, scaled along with the segment, that must not fall below the height. A curve
    // of 12 over a chord of 10 that is 8 high, cut to 9, would need a chord of 9 * 10 / 12 = 7.5
    // and is refused.
    if (param.xOnly && length * chord.module() / chain.length() < std::abs(chord.y))
        return say("moving along X only, the segment cannot be shorter than its height (%1)")
            .arg(lengthText(std::abs(chord.y)));
    if (param.yOnly && length * chord.module() / chain.length() < std::abs(chord.x))
        return say("moving along Y only, the segment cannot be shorter than its width (%1)")
            .arg(lengthText(std::abs(chord.x)));
    return {};
}

// Its conditions match those of whyNotResized(). A new reason to decline needs a line there too,
// or the user gets only the general message of whyNot().
std::optional<Chain> resized(const Shape& shape, const Run& run, const Param& param)
{
    const Chain chain = shape.chain(run);
    if (chain.empty() || chain.start().equals(chain.end(), kSamePlace))
        return std::nullopt;
    if (!param.alongSegment)
        return withEnds(chain, chain.start(), chain.end().translated(param.distanceX, param.distanceY));

    const double length = chain.length() + param.lengthToAdd;
    if (!(length > kSamePlace))
        return std::nullopt;
    if (param.keepExtremes)
        return bulged(chain, length, hasClothOnLeft(shape, run).value_or(false));

    // A curve that keeps its proportions grows as its chord does.
    const Point2D chord = chain.end() - chain.start();
    // Scaling the chord by the ratio of the lengths gives the curve its new length: 12 over a
    // chord of 10, with 6 added, needs a chord of 10 * 18 / 12 = 15, a growth of 5.
    const Point2D growth = resizedChord(chord, chord.module() * length / chain.length(), param) - chord;
    // With both ends free, each takes half of the growth: a chord from 0 to 10 that grows by 5
    // then runs from -2.5 to 12.5.
    const Point2D start = param.endPointOnly ? chain.start() : chain.start() - growth / 2.0;
    return withEnds(chain, start, start + chord + growth);
}

} // namespace

QList<double> SegmentLengthCommand::SegmentData::lengths() const
{
    QList<double> result;
    for (const SizeNumber size : document->gradingNest().sizeNumberList())
        result << working.shape(size).chain(segment.run).length();
    return result;
}

bool SegmentLengthCommand::SegmentData::change(const Param& param, std::optional<std::size_t> onlySize)
{
    // Comes before the read-only test, so a change of nothing succeeds on a read-only segment too.
    if (changesNothing(param))
        return true;
    return !segment.isReadOnly() && editInEverySize(working, [&](Shape& shape, std::size_t size) {
        // Sizes other than the wanted one report success untouched. Without a wanted size,
        // value_or() yields the current one, and so every size is changed.
        return size != onlySize.value_or(size) || apply(shape, segment.run, param);
    });
}

QString SegmentLengthCommand::SegmentData::whyNot(const Param& param) const
{
    // The empty text leaves it to the caller to tell the user about a read-only segment, which
    // isValidClick() reports.
    if (segment.isReadOnly())
        return {};
    const QString refusal =
        refusalIn(working, QCoreApplication::translate("OrvelSystem::SegmentLengthCommand", "No change"),
                  [&](std::size_t size) { return whyNotResized(working.shape(size), segment.run, param); });
    return !refusal.isEmpty() ? refusal
                              : QCoreApplication::translate("OrvelSystem::SegmentLengthCommand",
                                                            "No change: the segment cannot take that length in every "
                                                            "size");
}

bool SegmentLengthCommand::SegmentData::changeDocumentSize(const Param& param, int row)
{
    // The row counts in the document's nest, while change() wants an index into the piece's own.
    // With 36, 38, 40 and 42 in the document and only 38, 40 and 42 in the piece, row 3 is size 42
    // and becomes index 2.
    const GradingNest& nest = document->gradingNest();
    if (row < 0 || row >= nest.sizeCount())
        return false;
    const SizeNumber number = nest.sizeList()[row].number;
    if (number == nest.mediumSize())
        return change(param);
    // A size that the piece lacks only shows its base size, and cannot be given a length of its own.
    const auto size = working.nest.indexOf(number);
    return size && change(param, size);
}

bool SegmentLengthCommand::isValidClick(const std::shared_ptr<Selection>& pick, double* length, bool* readOnly)
{
    const auto segment = PickedRun::of(PatternSelection::of(pick));
    if (!segment)
        return false;
    *length = segment->chain().length();
    *readOnly = segment->isReadOnly();
    return true;
}

QList<QList<SegmentLengthCommand::Sample>> SegmentLengthCommand::digitizePath(const std::shared_ptr<Selection>& pick,
                                                                              double step, bool withEnd)
{
    const auto segment = PickedRun::of(PatternSelection::of(pick));
    // A step of zero would keep the loop below from ending; NaN is turned away by the same test.
    if (!segment || !(step > 0.0))
        return {};

    const Chain chain = segment->chain();
    QList<QList<Sample>> edges(static_cast<qsizetype>(chain.edges.size()));
    const auto addSample = [&](Chain::Place place) {
        edges[static_cast<qsizetype>(place.edge)].append({chain.pointAt(place), chain.tangentAt(place)});
    };
    const double length = chain.length();
    // Multiplying avoids the rounding errors that repeated adding would pile up. A length of 8
    // with a step of 4 gives samples at 0 and 4 only: the one at 8 is left to withEnd, so the end
    // is not sampled twice. An edge shorter than the step may get an empty list.
    for (int i = 0; i * step < length - kSamePlace; ++i)
        addSample(chain.placeAt(i * step));
    if (withEnd)
        addSample({chain.edges.size() - 1, 1.0});
    return edges;
}

std::shared_ptr<SegmentLengthCommand::SegmentData>
SegmentLengthCommand::prepareForGradingMode(const std::shared_ptr<Document>& document,
                                            const std::shared_ptr<Selection>& pick, QList<double>& lengths,
                                            Modifier* modifier)
{
    const auto segment = PickedRun::of(PatternSelection::validIn(*document, pick));
    if (!segment || document->gradingNest().sizeCount() == 0)
        return nullptr;

    auto data = std::make_shared<SegmentData>(document, *segment);
    lengths = data->lengths();
    // The modifier shares the data that is returned, so its changes add up there and are included
    // when that data is handed to create(). If it declines, the caller's lengths stay as they
    // were.
    if (modifier) {
        *modifier = [data](const Param& param, int size, QList<double>& newLengths) {
            if (!data->changeDocumentSize(param, size))
                return false;
            newLengths = data->lengths();
            return true;
        };
    }
    return data;
}

SegmentLengthCommand* SegmentLengthCommand::create(const std::shared_ptr<Document>& document,
                                                   const std::shared_ptr<Selection>& pick, const Param& param,
                                                   bool evenUnchanged, QString* refusal)
{
    const auto segment = PickedRun::of(PatternSelection::validIn(*document, pick));
    if (!segment)
        return nullptr;
    const auto data = std::make_shared<SegmentData>(document, *segment);
    if (data->change(param))
        return create(data, evenUnchanged, refusal);
    if (refusal)
        *refusal = data->whyNot(param);
    return nullptr;
}

SegmentLengthCommand* SegmentLengthCommand::create(const std::shared_ptr<SegmentData>& data, bool evenUnchanged,
                                                   QString* refusal)
{
    if (!data)
        return nullptr;
    const std::shared_ptr<Piece>& piece = data->segment.piece;
    // If the piece has left the document or holds other contents by now, the working copy is out
    // of date, and pushing it would overwrite the later edits. This case sets no refusal.
    const bool stale = !data->document->contains(piece) || piece->sharedContents() != data->before;
    if (stale || !data->working.isFinite())
        return nullptr;
    if (!evenUnchanged && data->working == *data->before) {
        if (refusal)
            *refusal = tr("No change: the segment has that length already");
        return nullptr;
    }
    // A segment that a fold runs along beyond its ends would leave the fold as a chord across the cloth.
    if (const QString why = foldRefusal(data->working, FoldsOnEdges(*data->before), tr("No change")); !why.isEmpty()) {
        if (refusal)
            *refusal = why;
        return nullptr;
    }

    DocumentChange change;
    // The new contents stay null here, because the modified piece may still be transformed before
    // the push. The first redo() fills them in.
    change.contents.push_back({piece, nullptr});
    return new SegmentLengthCommand(tr("Segment Length"), *data->document, std::move(change),
                                    std::make_shared<Piece>(data->working));
}

bool SegmentLengthCommand::apply(Shape& shape, const Run& run, const Param& param)
{
    if (changesNothing(param))
        return true;
    const std::optional<Chain> chain = resized(shape, run, param);
    return chain && relayRun(shape, run, *chain);
}

void SegmentLengthCommand::redo()
{
    // Only the first call takes the contents from the modified piece. Later ones replay what was
    // stored then, even if that piece has changed meanwhile.
    if (!std::exchange(m_pushed, true))
        change().contents.front().contents = modifiedPiece()->sharedContents();
    DocumentCommand::redo();
}

} // namespace OrvelSystem
