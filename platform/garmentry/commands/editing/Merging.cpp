#include "garmentry/commands/editing/Merging.h"

#include "garmentry/model/Grading.h"

#include <algorithm>

namespace OrvelSystem {

PieceContents inNest(const PieceContents& piece, const GradingNest& nest)
{
    if (piece.nest == nest)
        return piece;
    PieceContents result = piece;
    result.nest = nest;
    result.offsets.clear();
    if (nest.sizeCount() > 0) {
        editInEverySize(result, [&](Shape& shape, std::size_t size) {
            shape = piece.shape(nest.sizeList()[static_cast<qsizetype>(size)].number);
            return true;
        });
    }
    return result;
}

void rename(PieceContents& piece, const Renaming& newIds)
{
    for (Path& path : piece.base.paths) {
        renameId(path.id, newIds);
        for (Vertex& vertex : path.vertices) {
            renameId(vertex.id, newIds);
            renameId(vertex.edge, newIds);
        }
    }
    for (PieceText& text : piece.base.texts)
        renameId(text.id, newIds);
    for (const auto& [before, after] : newIds)
        piece.setOffsets(after, piece.offsetsOf(before));
    piece.redirectFeatures(newIds);
}

void absorb(PieceContents& host, const PieceContents& guest)
{
    const bool hasFold = !host.base.pathsOf(Path::Role::Mirror).empty();
    std::ranges::copy_if(guest.base.paths, std::back_inserter(host.base.paths),
                         [&](const Path& path) { return !hasFold || path.role != Path::Role::Mirror; });
    std::ranges::copy(guest.base.marks, std::back_inserter(host.base.marks));
    std::ranges::copy_if(guest.base.texts, std::back_inserter(host.base.texts),
                         [](const PieceText& text) { return !text.isPieceInfo; });
    std::ranges::copy(guest.features, std::back_inserter(host.features));
    host.offsets.insert(guest.offsets.begin(), guest.offsets.end());
}

} // namespace OrvelSystem
