/*
 * Keeps seam allowances on runs of a piece's outline, lets the user edit several at once, and
 * draws them as cut lines. Allowances may overlap, and the latest one to cover an edge holds
 * there, so their order in the piece carries meaning: addAllowance() drops those that are wholly
 * covered, and divideAllowancesAt() puts the halves where the whole one was. The inspector merges
 * the selected allowances into one record and applies the answer to each separately.
 */
#include "garmentry/commands/features/SeamAllowance.h"

#include "garmentry/commands/features/CutLine.h"
#include "garmentry/commands/features/SharedValues.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/info/ObjectInfo.h"

#include <QCoreApplication>

#include <algorithm>
#include <ranges>
#include <set>

namespace OrvelSystem {
namespace {

// A partly checked box means that constant and varying allowances were selected together. A
// constant one whose second width was not edited then stays constant: with 1/1 and 1/2 selected
// and the first width set to 1.5, the results are 1.5/1.5 and 1.5/2. An unchecked box makes both
// widths equal to the first.
SeamAllowanceInfo edited(const SeamAllowanceInfo& current, const SewingInfo& answer)
{
    const bool staysConstant = answer.variable == Qt::PartiallyChecked && current.isConstant() &&
                               editedLength(current.width2, answer.width2) == current.width2;
    const double width1 = editedLength(current.width1, answer.width1);
    return {width1,
            answer.variable == Qt::Unchecked || staysConstant ? width1 : editedLength(current.width2, answer.width2),
            editedFlag(current.notch1, answer.notch1), editedFlag(current.notch2, answer.notch2),
            editedFlag(current.followNotchOrientation, answer.followNotchOrientation)};
}

class SeamAllowanceInspector : public Inspector<SewingInfo>
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::SewingInfo)

public:
    QString name() const override { return tr("Seam Allowance"); }

    // The element may be the allowance itself or an edge of the outline, for which the latest
    // allowance covering it is taken.
    std::vector<Id> objectsAt(const PieceContents& piece, Id element) const override
    {
        auto allowance = std::dynamic_pointer_cast<const SeamAllowance>(piece.feature(element));
        if (!allowance)
            allowance = allowanceOn(piece, element);
        return allowance ? std::vector{allowance->id} : std::vector<Id>();
    }

    SewingInfo describe(const Objects& objects) const override
    {
        SewingInfo record;
        std::vector<SeamAllowanceInfo> all;
        for (const Object& object : objects) {
            all.push_back(allowanceOf(object).info);
            record.points << numberedEndsOf(object.piece->base(), allowanceOf(object).run());
        }
        // Where the selected allowances differ, a width is shown as undetermined, and edited()
        // must then leave each one its own.
        record.variable = sharedState(all, std::not_fn(&SeamAllowanceInfo::isConstant));
        record.width1 = sharedValue(all, &SeamAllowanceInfo::width1).value_or(kUndeterminedLength);
        record.width2 = sharedValue(all, &SeamAllowanceInfo::width2).value_or(kUndeterminedLength);
        record.notch1 = sharedState(all, &SeamAllowanceInfo::notch1);
        record.notch2 = sharedState(all, &SeamAllowanceInfo::notch2);
        record.followNotchOrientation = sharedState(all, &SeamAllowanceInfo::followNotchOrientation);
        return record;
    }

    bool change(DocumentEdit& edit, const Object& object, const SewingInfo& answer) const override
    {
        // A copy is edited, as the piece hands out its features as const. If the answer alters
        // nothing, the piece is not touched, yet the change counts as done.
        auto allowance = std::make_shared<SeamAllowance>(allowanceOf(object));
        allowance->info = edited(allowance->info, answer);
        if (allowance->info != allowanceOf(object).info)
            edit.contents(object.piece).setFeature(std::move(allowance));
        return true;
    }

private:
    // The id must come from objectsAt(), which gives out ids of seam allowances alone; the cast
    // relies on it.
    static const SeamAllowance& allowanceOf(const Object& object)
    {
        return static_cast<const SeamAllowance&>(*object.piece->contents().feature(object.id));
    }
};

const ObjectInfo::Registration<SeamAllowanceInspector> registration;

} // namespace

void SeamAllowance::decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const
{
    // The allowances of a path make one cut line together, so the first draws for all.
    const Path* path = shape.pathOf(run().via);
    const auto allowances = piece.featuresOf<SeamAllowance>();
    const auto liesOnPath = [&](const auto& other) { return path->indexOfEdge(other->run().via).has_value(); };
    if (!boundsCloth(path) || (*std::ranges::find_if(allowances, liesOnPath))->id != id)
        return;

    const CutLine line = cutLineOf(piece, shape, *path);
    for (std::size_t i = 0; i < line.allowances.size(); ++i) {
        if (!line.allowances[i])
            continue;
        // Neighbouring edges of the same allowance share one line, and an edge without allowance
        // breaks it. Allowances 7, 7, none, 7 give two lines, of two edges and of one. The test on
        // i also makes sure that the first line is a new one and not something drawn earlier.
        if (i == 0 || line.allowances[i] != line.allowances[i - 1])
            decorations.lines.push_back({line.allowances[i], Decorations::LineStyle::Cut, {}});
        decorations.lines.back().chain.edges.push_back(line.chain.edges[i]);
    }
    std::ranges::copy(line.notches, std::back_inserter(decorations.notches));
}

std::shared_ptr<const SeamAllowance> allowanceOn(const PieceContents& piece, Id edge)
{
    const auto allowances = piece.featuresOf<SeamAllowance>();
    // Searched from the back, so that the latest allowance on the edge is found first.
    const auto latest = std::find_if(allowances.rbegin(), allowances.rend(),
                                     [&](const auto& allowance) { return allowance->covers(piece.base, edge); });
    return latest == allowances.rend() ? nullptr : *latest;
}

void addAllowance(PieceContents& piece, const Run& run, const SeamAllowanceInfo& info)
{
    piece.setFeature(std::make_shared<SeamAllowance>(run, info));

    // From the latest to the oldest, each allowance adds its edges to the set, and one that adds
    // none is hidden and goes. After a new one on edges 1 to 3, an older one on edge 2 is removed,
    // but one on 3 to 5 stays for the sake of 4 and 5.
    std::set<Id> taken;
    const auto allowances = piece.featuresOf<SeamAllowance>();
    for (const auto& allowance : allowances | std::views::reverse) {
        const std::size_t takenBefore = taken.size();
        std::ranges::copy(piece.base.edgesOf(allowance->run()), std::inserter(taken, taken.end()));
        if (taken.size() == takenBefore)
            piece.removeFeature(allowance->id);
    }
}

void divideAllowancesAt(PieceContents& piece, Id vertex)
{
    for (const auto& allowance : piece.featuresOf<SeamAllowance>()) {
        const Run run = allowance->run();
        const std::vector<Id> vertices = piece.base.verticesOf(run);
        const auto index = static_cast<std::size_t>(std::ranges::find(vertices, vertex) - vertices.begin());
        // Skips a run that begins or ends at the vertex, and one that does not contain it: with
        // five vertices these are the indices 0, 4 and 5.
        if (index == 0 || index + 1 >= vertices.size())
            continue;

        const std::vector<Id> edges = piece.base.edgesOf(run);
        const Chain chain = piece.base.chain(run);
        const auto first = std::make_shared<SeamAllowance>(Run{run.from, vertex, edges.front()}, allowance->info);
        // The edge with the index of the vertex is the one that leaves it, so it leads into the
        // second half.
        const auto second = std::make_shared<SeamAllowance>(Run{vertex, run.to, edges[index]}, allowance->info);
        // Both halves get the width that the whole had at the vertex, so the cut line does not
        // jump there. The place is given as a part of the length: 6 along a run of 20 is 0.3. The
        // new ends get no notches, while the outer ends keep theirs.
        first->info.width2 = second->info.width1 = allowance->widthAt(chain.distanceTo({index, 0.0}) / chain.length());
        first->info.notch2 = second->info.notch1 = false;
        // In its place, since the latest allowance holds.
        piece.features.insert(std::ranges::find(piece.features, allowance->id, &Feature::id), {first, second});
        piece.removeFeature(allowance->id);
    }
}

// The direction at the second end is reversed, so that both point into the run.
NumberedEnds numberedEndsOf(const Shape& shape, const Run& run)
{
    const Chain chain = shape.chain(run);
    return {{1, chain.start(), chain.edges.front().tangentAt(0.0)},
            {2, chain.end(), -chain.edges.back().tangentAt(1.0)}};
}

} // namespace OrvelSystem
