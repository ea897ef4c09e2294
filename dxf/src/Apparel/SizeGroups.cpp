#include "Apparel/SizeGroups.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

struct Group {
    std::vector<DxfPiece> sizes;
    /// A block of no known size stands apart, and neither starts nor ends the group around it.
    bool sizeless = false;
};

std::vector<Group> groupsOf(std::vector<DxfPiece> pieces, const std::vector<std::string>& sizes)
{
    std::vector<Group> groups;
    std::optional<std::size_t> current;
    auto previous = sizes.end();
    for (DxfPiece& piece : pieces) {
        const auto size = std::ranges::find(sizes, piece.sizeName);
        if (size == sizes.end()) {
            groups.push_back({{std::move(piece)}, true});
            continue;
        }
        if (!current || size < previous) {
            current = groups.size();
            groups.emplace_back();
        }
        groups[*current].sizes.push_back(std::move(piece));
        previous = size;
    }
    return groups;
}

std::optional<DxfPiece> merged(const Group& group, const RuleTable& rules, std::vector<LooseLine>& looseLines)
{
    // Of two blocks of one size the later counts.
    const auto sample =
        std::ranges::find(group.sizes.rbegin(), group.sizes.rend(), rules.sampleSize, &DxfPiece::sizeName);
    if (sample == group.sizes.rend())
        return std::nullopt;
    DxfPiece piece = *sample;
    if (!SetPointOffset(group.sizes, rules.sampleSize, rules, piece, &looseLines))
        return std::nullopt;
    return piece;
}

} // namespace

MergeReport mergeSizes(std::vector<DxfPiece>& pieces, const RuleTable& rules)
{
    MergeReport report;
    for (Group& group : groupsOf(std::exchange(pieces, {}), rules.getSizeList())) {
        std::vector<LooseLine> looseLines;
        if (group.sizeless) {
            report.sizeless.push_back(group.sizes.front().pieceName);
        } else if (auto piece = merged(group, rules, looseLines)) {
            for (const LooseLine& line : looseLines)
                report.looseLines.emplace_back(piece->pieceName, line);
            pieces.push_back(std::move(*piece));
            continue;
        } else {
            report.allGraded = false;
        }
        std::ranges::move(group.sizes, std::back_inserter(pieces));
    }
    return report;
}

} // namespace OrvelSystem::DXF
