/*
 * Works out the difference between a snapshot and the live document, and applies it by swapping:
 * each value that goes in is exchanged for the one it replaces. After swapWith() the same object
 * therefore holds the way back. The order of the lists matters, since an insertion index only fits
 * while the pieces below it are in place.
 */
#include "garmentry/commands/DocumentChange.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace OrvelSystem {

DocumentChange DocumentChange::backTo(const DocumentSnapshot& snapshot, const Document& document)
{
    DocumentChange change;
    std::unordered_set<std::shared_ptr<Piece>> newcomers(document.pieces().begin(), document.pieces().end());
    qsizetype index = 0;
    for (const DocumentSnapshot::Entry& entry : snapshot.pieces) {
        // A count of 0 means that the piece has left the document. What is still in the set after
        // the loop came after the snapshot and has to go.
        if (newcomers.erase(entry.piece) == 0)
            change.insertions.push_back({entry.piece, index});
        // Compares pointers, so no contents are read; a piece given equal contents in a new object
        // still counts as changed.
        if (entry.piece->sharedContents() != entry.contents)
            change.contents.push_back(entry);
        ++index;
    }
    std::copy_if(document.pieces().rbegin(), document.pieces().rend(), std::back_inserter(change.removals),
                 [&](const auto& piece) { return newcomers.contains(piece); });

    if (snapshot.nest != document.gradingNest())
        change.nest = snapshot.nest;
    if (snapshot.summary != document.summaryInfo())
        change.summary = snapshot.summary;
    if (snapshot.frameSets != document.frameSets())
        change.frameSets = snapshot.frameSets;
    return change;
}

bool DocumentChange::isEmpty() const
{
    return contents.empty() && removals.empty() && insertions.empty() && !nest && !summary && !frameSets;
}

void DocumentChange::swapWith(Document& document)
{
    std::vector<Insertion> reinsertions;
    for (const auto& piece : std::exchange(removals, {})) {
        // The index counts only the pieces still there. With A, B, C and removals A, B, both are
        // noted at 0; the reversed list then inserts B at 0 and A at 0, which gives A, B, C again.
        reinsertions.push_back({piece, document.pieces().lastIndexOf(piece)});
        document.removePiece(piece);
    }
    for (DocumentSnapshot::Entry& entry : contents)
        document.setContents(entry.piece, std::exchange(entry.contents, entry.piece->sharedContents()));
    for (const Insertion& insertion : insertions) {
        document.insertPiece(insertion.index, insertion.piece);
        removals.push_back(insertion.piece);
    }
    std::ranges::reverse(removals);
    insertions.assign(reinsertions.rbegin(), reinsertions.rend());

    if (nest)
        document.setGradingNest(std::exchange(*nest, document.gradingNest()));
    if (summary)
        document.setSummaryInfo(std::exchange(*summary, document.summaryInfo()));
    if (frameSets)
        document.setFrameSets(std::exchange(*frameSets, document.frameSets()));
}

} // namespace OrvelSystem
