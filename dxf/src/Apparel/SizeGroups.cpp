#include "Apparel/SizeGroups.h"

#include "SizeMerging.h"
#include "Source/Errors.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

using Group = std::vector<DxfPiece>;

std::vector<Group> groupsOf(std::vector<DxfPiece> pieces, const std::vector<std::string>& sizes)
{
    std::vector<Group> groups;
    auto previous = sizes.end();
    for (DxfPiece& piece : pieces) {
        const auto size = std::ranges::find(sizes, piece.sizeName);
        ORVEL_REQUIRE(size != sizes.end());
        if (size < previous)
            groups.emplace_back();
        groups.back().push_back(std::move(piece));
        previous = size;
    }
    return groups;
}

std::optional<DxfPiece> merged(const Group& group, const RuleTable& rules)
{
    // Of two blocks of one size the later counts.
    const auto sample = std::ranges::find(group.rbegin(), group.rend(), rules.sampleSize, &DxfPiece::sizeName);
    if (sample == group.rend())
        return std::nullopt;
    DxfPiece piece = *sample;
    if (!SetPointOffset(group, rules.sampleSize, rules, piece))
        return std::nullopt;
    return piece;
}

} // namespace

bool mergeSizes(std::vector<DxfPiece>& pieces, const RuleTable& rules)
{
    bool allGraded = true;
    for (Group& group : groupsOf(std::exchange(pieces, {}), rules.getSizeList())) {
        if (auto piece = merged(group, rules)) {
            pieces.push_back(std::move(*piece));
        } else {
            std::ranges::move(group, std::back_inserter(pieces));
            allGraded = false;
        }
    }
    return allGraded;
}

} // namespace OrvelSystem::DXF
