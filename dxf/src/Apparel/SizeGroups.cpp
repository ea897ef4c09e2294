#include "Apparel/SizeGroups.h"

#include "PointsDrawnTwice.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

struct Group {
    std::vector<DxfPiece> sizes;
    /// A block that stands apart, and neither starts nor ends the group around it.
    enum class Alone { No, Sizeless, Repeated } alone = Alone::No;
};

/// The position of each piece's size in the list; nothing for a block of no clear size that is listed.
std::vector<std::optional<std::size_t>> positionsOf(const std::vector<DxfPiece>& pieces,
                                                    const std::vector<std::string>& sizes)
{
    std::vector<std::optional<std::size_t>> positions;
    for (const DxfPiece& piece : pieces) {
        const auto size = std::ranges::find(sizes, piece.sizeName);
        positions.push_back(piece.sizeName.empty() || size == sizes.end()
                                ? std::nullopt
                                : std::optional(static_cast<std::size_t>(size - sizes.begin())));
    }
    return positions;
}

/// Whether two neighbouring blocks draw the same piece, as far as their names tell.
enum class SamePiece { Yes, No, Unknown };

SamePiece samePiece(const DxfPiece& a, const DxfPiece& b)
{
    if (a.pieceLabel.empty() || b.pieceLabel.empty())
        return SamePiece::Unknown;
    return a.pieceLabel == b.pieceLabel ? SamePiece::Yes : SamePiece::No;
}

/// The order of the blocks with those of each named piece brought together where its first block lies, and the
/// others where they lie: exporters write the blocks size by size as well as piece by piece.
std::vector<std::size_t> gatheredOrder(const std::vector<DxfPiece>& pieces)
{
    const auto gathers = [&](std::size_t i) { return !pieces[i].pieceLabel.empty() && !pieces[i].sizeName.empty(); };
    std::vector<std::size_t> order;
    std::vector<bool> placed(pieces.size(), false);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (placed[i])
            continue;
        for (std::size_t j = i; j < pieces.size(); ++j)
            if (j == i || (!placed[j] && gathers(i) && gathers(j) && pieces[j].pieceLabel == pieces[i].pieceLabel)) {
                order.push_back(j);
                placed[j] = true;
            }
    }
    return order;
}

std::vector<Group> groupsOf(std::vector<DxfPiece> drawn, const std::vector<std::string>& sizes)
{
    std::vector<DxfPiece> pieces;
    for (const std::size_t i : gatheredOrder(drawn))
        pieces.push_back(std::move(drawn[i]));
    const std::vector<std::optional<std::size_t>> positions = positionsOf(pieces, sizes);
    const auto nextSized = [&](std::size_t after) -> std::optional<std::size_t> {
        for (std::size_t i = after + 1; i < positions.size(); ++i)
            if (positions[i])
                return i;
        return std::nullopt;
    };
    std::vector<Group> groups;
    std::optional<std::size_t> current;
    std::size_t previous = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!positions[i]) {
            groups.push_back({{std::move(pieces[i])}, Group::Alone::Sizeless});
            continue;
        }
        const std::size_t size = *positions[i];
        if (current) {
            std::vector<DxfPiece>& group = groups[*current].sizes;
            const SamePiece same = samePiece(group.back(), pieces[i]);
            const bool repeats = std::ranges::find(group, pieces[i].sizeName, &DxfPiece::sizeName) != group.end();
            if (same == SamePiece::No) {
                current.reset();
            } else if (repeats || size <= previous) {
                // A named piece may draw its sizes in another order.
                if (same == SamePiece::Yes && !repeats) {
                    group.push_back(std::move(pieces[i]));
                    continue;
                }
                // A block that steps back while the next one goes on where the group left off is one odd block of
                // the group, not the start of the next piece.
                const std::optional<std::size_t> next = nextSized(i);
                if (next && *positions[*next] > previous && samePiece(group.back(), pieces[*next]) != SamePiece::No) {
                    groups.push_back({{std::move(pieces[i])}, Group::Alone::Repeated});
                    continue;
                }
                current.reset();
            }
        }
        if (!current) {
            current = groups.size();
            groups.emplace_back();
        }
        groups[*current].sizes.push_back(std::move(pieces[i]));
        previous = size;
    }
    return groups;
}

std::optional<DxfPiece> merged(const std::vector<DxfPiece>& sizes, const RuleTable& rules,
                               std::vector<LooseLine>& looseLines, MergeFailure& failure,
                               std::vector<std::string>& strayed, bool asDrawn)
{
    DxfPiece piece = *std::ranges::find(sizes, rules.sampleSize, &DxfPiece::sizeName);
    if (!SetPointOffset(sizes, rules.sampleSize, rules, piece, &looseLines, &failure, &strayed, asDrawn))
        return std::nullopt;
    return piece;
}

/// Where the sizes of a group do not merge, the sizes that do not pair with the sample size on their own, each with
/// the reason. None where no size pairs with the sample size, since then it is the sample that differs.
std::vector<std::pair<std::size_t, MergeFailure>> sizesThatDoNotPair(const std::vector<DxfPiece>& sizes,
                                                                     const RuleTable& rules, bool asDrawn)
{
    const DxfPiece& sample = *std::ranges::find(sizes, rules.sampleSize, &DxfPiece::sizeName);
    std::vector<std::pair<std::size_t, MergeFailure>> odd;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        DxfPiece trial = sample;
        MergeFailure failure;
        if (&sizes[i] != &sample &&
            !SetPointOffset({sample, sizes[i]}, rules.sampleSize, rules, trial, nullptr, &failure, nullptr, asDrawn)) {
            failure.pieceName = sizes[i].pieceName;
            odd.emplace_back(i, std::move(failure));
        }
    }
    if (odd.size() + 2 > sizes.size())
        return {};
    return odd;
}

} // namespace

std::string clearSize(const std::vector<std::string>& sizeTexts)
{
    if (sizeTexts.empty() || sizeTexts.front().empty() || sizeTexts.front().find(':') != std::string::npos ||
        std::ranges::any_of(sizeTexts, [&](const std::string& size) { return size != sizeTexts.front(); }))
        return {};
    return sizeTexts.front();
}

namespace {

/// Adds the sizes of a run of blocks that tell by their names that they draw one piece.
void addNamedRun(const std::vector<const std::string*>& run, std::vector<std::string>& sizes)
{
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (std::ranges::find(sizes, *run[i]) != sizes.end())
            continue;
        // After the nearest size before it in the run that is known, or else before the nearest one after it.
        const auto known = [&](std::size_t other) { return std::ranges::find(sizes, *run[other]); };
        std::optional<std::size_t> before, after;
        for (std::size_t other = i; other-- > 0 && !before;)
            if (known(other) != sizes.end())
                before = other;
        for (std::size_t other = i + 1; other < run.size() && !before && !after; ++other)
            if (known(other) != sizes.end())
                after = other;
        sizes.insert(before ? std::next(known(*before)) : after ? known(*after) : sizes.end(), *run[i]);
    }
}

/// Adds the sizes of blocks whose names do not tell their piece. A step back in the list starts the next piece,
/// unless the block after it goes on where the one before it left off: then it is one odd block. A size first given
/// where one piece ends and the next begins is taken for the end of the first.
void addUnnamedRun(const std::vector<const std::string*>& run, std::vector<std::string>& sizes)
{
    const auto position = [&](const std::string& size) -> std::optional<std::size_t> {
        const auto found = std::ranges::find(sizes, size);
        return found == sizes.end() ? std::nullopt : std::optional(std::size_t(found - sizes.begin()));
    };
    std::optional<std::string> previous;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const std::optional<std::size_t> last = previous ? position(*previous) : std::nullopt;
        const std::optional<std::size_t> next = i + 1 < run.size() ? position(*run[i + 1]) : std::nullopt;
        if (const std::optional<std::size_t> at = position(*run[i])) {
            if (last && *at <= *last && i + 1 < run.size() && (!next || *next > *last))
                continue;
        } else if (next && !last) {
            sizes.insert(sizes.begin() + static_cast<std::ptrdiff_t>(*next), *run[i]);
        } else {
            sizes.insert(last ? sizes.begin() + static_cast<std::ptrdiff_t>(*last + 1) : sizes.end(), *run[i]);
        }
        previous = *run[i];
    }
}

} // namespace

std::vector<std::string> sizeOrder(const std::vector<DxfPiece>& pieces)
{
    // The runs of blocks of one piece, as far as their names tell; neighbouring blocks without a name make one run.
    std::vector<std::pair<bool, std::vector<const std::string*>>> runs;
    const DxfPiece* last = nullptr;
    for (const std::size_t i : gatheredOrder(pieces)) {
        const DxfPiece& piece = pieces[i];
        if (piece.sizeName.empty())
            continue;
        if (!last || samePiece(*last, piece) == SamePiece::No || last->pieceLabel.empty() != piece.pieceLabel.empty())
            runs.emplace_back(!piece.pieceLabel.empty(), std::vector<const std::string*>{});
        auto& [named, run] = runs.back();
        // A size that a named piece gives again is an odd block, and says nothing of the order.
        if (!named || std::ranges::none_of(run, [&](const std::string* size) { return *size == piece.sizeName; }))
            run.push_back(&piece.sizeName);
        last = &piece;
    }
    std::vector<std::string> sizes;
    for (const auto& [named, run] : runs)
        (named ? addNamedRun : addUnnamedRun)(run, sizes);
    return sizes;
}

void placeSampleByItsDrawing(std::vector<std::string>& sizes, const std::vector<DxfPiece>& pieces,
                             const std::string& sampleSize)
{
    const auto sample = std::ranges::find(sizes, sampleSize);
    if (sampleSize.empty() || sample == sizes.end())
        return;
    // For each other size, how many pieces draw it larger than the sample, less those that draw it smaller.
    std::vector<int> larger(sizes.size(), 0);
    bool anyRun = false;
    const std::vector<std::size_t> order = gatheredOrder(pieces);
    for (std::size_t first = 0; first < order.size();) {
        const DxfPiece& head = pieces[order[first]];
        std::size_t end = first + 1;
        while (end < order.size() && !head.pieceLabel.empty() && samePiece(head, pieces[order[end]]) == SamePiece::Yes)
            ++end;
        if (end - first >= 2 && !head.pieceLabel.empty()) {
            if (head.sizeName != sampleSize)
                return;
            anyRun = true;
            const double sampleExtent = sizeOf(head.outline);
            for (std::size_t i = first + 1; i < end; ++i) {
                const DxfPiece& other = pieces[order[i]];
                const auto listed = std::ranges::find(sizes, other.sizeName);
                if (listed == sizes.end())
                    continue;
                const double otherExtent = sizeOf(other.outline);
                larger[static_cast<std::size_t>(listed - sizes.begin())] +=
                    (otherExtent > sampleExtent) - (otherExtent < sampleExtent);
            }
        }
        first = end;
    }
    if (!anyRun)
        return;
    std::vector<std::string> others;
    std::vector<int> votes;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] != sampleSize) {
            others.push_back(sizes[i]);
            votes.push_back(larger[i]);
        }
    const auto place = std::ranges::find_if(votes, [](int vote) { return vote > 0; });
    others.insert(others.begin() + (place - votes.begin()), sampleSize);
    sizes = std::move(others);
}

MergeReport mergeSizes(std::vector<DxfPiece>& pieces, const RuleTable& rules)
{
    MergeReport report;
    const auto names = [](const Group& group, std::vector<std::string>& list) {
        for (const DxfPiece& piece : group.sizes)
            list.push_back(piece.pieceName);
    };
    for (Group& group : groupsOf(std::exchange(pieces, {}), rules.getSizeList())) {
        std::vector<LooseLine> looseLines;
        MergeFailure failure;
        std::vector<std::string> strayed;
        // The sizes are compared line by line from here on.
        const bool alike = drawnAlike(group.sizes);
        // A size drawn crossed or turned over pairs with the others by no shape, only by the file's order.
        const bool asDrawn = alike && someSizeStrays(group.sizes, rules.sampleSize);
        if (asDrawn)
            numberAsTheSampleSize(group.sizes, rules.sampleSize);
        else
            pairWithSampleSize(group.sizes, rules.sampleSize, rules);
        joinPointsDrawnTwice(group.sizes, rules.getSizeList(), alike);
        if (group.alone == Group::Alone::Sizeless) {
            names(group, report.sizeless);
        } else if (group.alone == Group::Alone::Repeated) {
            names(group, report.repeated);
        } else if (std::ranges::find(group.sizes, rules.sampleSize, &DxfPiece::sizeName) == group.sizes.end()) {
            names(group, report.withoutSample);
        } else {
            std::optional<DxfPiece> piece = merged(group.sizes, rules, looseLines, failure, strayed, asDrawn);
            // One size that pairs with the sample in no way stands alone, and the others are graded without it.
            std::vector<std::pair<std::size_t, MergeFailure>> odd;
            if (!piece && !(odd = sizesThatDoNotPair(group.sizes, rules, asDrawn)).empty()) {
                std::vector<DxfPiece> others;
                for (std::size_t i = 0; i < group.sizes.size(); ++i)
                    if (std::ranges::find(odd, i, &std::pair<std::size_t, MergeFailure>::first) == odd.end())
                        others.push_back(group.sizes[i]);
                looseLines.clear();
                strayed.clear();
                MergeFailure stillFailing;
                piece = merged(others, rules, looseLines, stillFailing, strayed, asDrawn);
            }
            if (piece) {
                for (const LooseLine& line : looseLines)
                    report.looseLines.emplace_back(piece->pieceName, line);
                for (const std::string& size : strayed)
                    report.strayed.emplace_back(piece->pieceName, size);
                pieces.push_back(std::move(*piece));
                for (auto& [index, reason] : odd) {
                    pieces.push_back(std::move(group.sizes[index]));
                    report.apart.push_back(std::move(reason));
                }
                continue;
            }
            failure.pieceName = std::ranges::find(group.sizes, rules.sampleSize, &DxfPiece::sizeName)->pieceName;
            report.unmerged.push_back(std::move(failure));
        }
        std::ranges::move(group.sizes, std::back_inserter(pieces));
    }
    return report;
}

} // namespace OrvelSystem::DXF
