/*
 * Lengthens one or two sides of a piece and remembers how much of each side is fullness to be
 * gathered. shirr turns target lengths into gains, has the cloth spread, and then replaces the
 * records of the sides it was given. Sides are recognised by the edges they cover, through
 * isSameStretch, and not by their direction. The inspector reads with shirringOf and writes with
 * shirr, so both use the same record of fullness.
 */
#include "garmentry/commands/features/Shirring.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/commands/features/SharedValues.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/commands/features/Spreading.h"
#include "garmentry/info/ObjectInfo.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace OrvelSystem {
namespace {

// The wavy line, in centimetres.
constexpr double kWaveInset = 0.8;
constexpr double kWaveHeight = 0.4;
constexpr double kHalfWave = 0.7;

Chain waveBeside(const Chain& side, bool clothIsLeft)
{
    const double length = side.length();
    // The half waves are fitted to divide the side evenly. A side of 14 gets 20 of them, each 0.7
    // long, and at least one keeps the division below valid.
    const int halfWaves = std::max(roundToNearest(length / kHalfWave), 1);
    const auto pointAt = [&](double step, double inset) {
        const Chain::Place place = side.placeAt(length * step / halfWaves);
        return side.pointAt(place) + side.tangentAt(place).perpendicular() * (clothIsLeft ? inset : -inset);
    };

    // It stops short of the corners, where it would leave the cloth.
    constexpr int kLeftOut = 2;
    Chain wave;
    // Of 20 half waves, 2 to 17 are drawn. A side with four or fewer gives an empty chain. Each
    // curve starts at the end of the last one, and the control points alternate between insets of
    // 1.2 and 0.4.
    for (int i = kLeftOut; i < halfWaves - kLeftOut; ++i)
        wave.edges.push_back({wave.empty() ? pointAt(i, kWaveInset) : wave.end(), pointAt(i + 1, kWaveInset),
                              pointAt(i + 0.5, kWaveInset + (i % 2 == 0 ? kWaveHeight : -kWaveHeight))});
    return wave;
}

bool isSameStretch(const Shape& shape, const Run& a, const Run& b)
{
    // Inclusion both ways means the same edges, so a run and its reverse count as one stretch.
    return includes(shape, a, b) && includes(shape, b, a);
}

Shirring::Fullness fullnessOf(const PieceContents& piece, const Run& side)
{
    // Only an exact match counts: a side that covers part of a recorded stretch has no fullness of
    // its own here.
    for (const auto& shirring : piece.featuresOf<Shirring>()) {
        for (std::size_t i = 0; i < shirring->runs.size(); ++i) {
            if (isSameStretch(piece.base, shirring->runs[i], side))
                return shirring->fullness[i];
        }
    }
    return {};
}

/// A side belongs to one shirring at a time. Gives the id of one that the sides have left empty, or a new id.
Id takeOver(PieceContents& piece, std::span<const Run> sides)
{
    Id id = Id::create();
    for (const auto& shirring : piece.featuresOf<Shirring>()) {
        auto rest = std::make_shared<Shirring>();
        rest->id = shirring->id;
        for (std::size_t i = 0; i < shirring->runs.size(); ++i) {
            const auto isTaken = [&](const Run& side) { return isSameStretch(piece.base, shirring->runs[i], side); };
            // If a shirring holds A and B and only A is taken, B stays under the old id with its
            // own fullness. The two lists are filled together to stay parallel.
            if (std::ranges::none_of(sides, isTaken)) {
                rest->runs.push_back(shirring->runs[i]);
                rest->fullness.push_back(shirring->fullness[i]);
            }
        }
        // A shirring that loses all its sides gives up its id for reuse, so reshaping the same
        // sides keeps the feature's identity. If several are emptied, the last one's id is used.
        if (rest->runs.empty()) {
            id = shirring->id;
            piece.removeFeature(id);
        } else if (rest->runs.size() < shirring->runs.size()) {
            piece.setFeature(std::move(rest));
        }
    }
    return id;
}

class ShirringInspector : public FeatureInspector<Shirring, ShirringInfo>
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::ShirringInfo)

public:
    QString name() const override { return tr("Shirring"); }

    ShirringInfo describe(const Objects& objects) const override
    {
        ShirringInfo record = shirringOf(objects.front().piece->contents(), featureOf(objects.front()).runs);
        // One length makes no sense for several sides, and the record has no way to leave it undetermined.
        record.readOnly = objects.size() > 1;
        return record;
    }

    bool change(DocumentEdit& edit, const Object& object, const ShirringInfo& answer) const override
    {
        const std::vector<Run>& sides = featureOf(object).runs;
        const std::array targets{answer.sideA, answer.sideB};
        // The span is cut to the number of sides, so the answer for side B is ignored when there
        // is only one.
        return shirr(edit.contents(object.piece), sides, std::span(targets).first(sides.size()));
    }
};

const ObjectInfo::Registration<ShirringInspector> registration;

} // namespace

void Shirring::decorate(const PieceContents&, const Shape& shape, Decorations& decorations) const
{
    for (const Run& side : runs) {
        const bool clothIsLeft = hasInsideOnLeft(shape, side);
        decorations.lines.push_back({id, Decorations::LineStyle::Guide, waveBeside(shape.chain(side), clothIsLeft)});
    }
}

ShirringInfo shirringOf(const PieceContents& piece, std::span<const Run> sides)
{
    const auto measure = [&](const Run& side) {
        const Shirring::Fullness fullness = fullnessOf(piece, side);
        return ShirringInfo::Param{piece.base.chain(side).length(), fullness.added, fullness.smoothing};
    };
    ShirringInfo record;
    record.oneSide = sides.size() == 1;
    record.sideA = measure(sides.front());
    if (!record.oneSide)
        record.sideB = measure(sides.back());
    return record;
}

bool shirr(PieceContents& piece, std::span<const Run> sides, std::span<const ShirringInfo::Param> targets)
{
    auto shirring = std::make_shared<Shirring>();
    std::vector<SideGain> gains;
    bool changes = false;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // Written as a negation so that NaN is refused along with zero and negative lengths.
        if (!(targets[i].length > 0.0))
            return false;
        const double length = piece.base.chain(sides[i]).length();
        // An answer that reads the same as the present length gives a gain of exactly 0, so
        // rounding in the field does not move the cloth.
        const double gain = editedLength(length, targets[i].length) - length;
        const Shirring::Fullness before = fullnessOf(piece, sides[i]);
        // New smoothing alone counts only on a side that already has fullness, as there are
        // otherwise no strips to redraw.
        changes |= gain != 0.0 || (before.added != 0.0 && targets[i].smoothing != before.smoothing);
        gains.push_back({sides[i], gain, targets[i].smoothing == ShirringInfo::Tangents});
        shirring->runs.push_back(sides[i]);
        // Fullness adds up over edits: a side of 20 with 3 added, set to 25, gains 5 and records
        // 8.
        shirring->fullness.push_back({before.added + gain, targets[i].smoothing});
    }
    if (!changes)
        return true;
    if (!slashAndSpreadEvenly(piece, gains))
        return false;

    // This must follow the reading of the old fullness above, since it removes the records that
    // hold it.
    shirring->id = takeOver(piece, sides);
    const auto isGathered = [](const Shirring::Fullness& side) {
        // The absolute value is needed because editedLength takes a negative answer as none. An
        // amount that reads as zero does not count as gathered.
        return editedLength(0.0, std::abs(side.added)) > 0.0;
    };
    // One gathered side keeps the record for both. With none, nothing is stored, and since
    // takeOver has cleared the old records, the sides are plain again.
    if (std::ranges::any_of(shirring->fullness, isGathered))
        piece.setFeature(std::move(shirring));
    return true;
}

} // namespace OrvelSystem
