// The difference between two states of a document. Applying it turns it into its own inverse, and that is all of undo.
#pragma once

#include "garmentry/commands/DocumentSnapshot.h"

#include <optional>
#include <vector>

namespace OrvelSystem {

struct DocumentChange {
    struct Insertion {
        std::shared_ptr<Piece> piece;
        /// Any index past the end puts the piece on top.
        qsizetype index;
    };

    std::vector<DocumentSnapshot::Entry> contents;
    std::vector<std::shared_ptr<Piece>> removals;
    std::vector<Insertion> insertions;
    std::optional<GradingNest> nest;
    std::optional<SummaryInfo> summary;
    std::optional<FrameSets> frameSets;

    /// What would put the document back to the snapshot.
    static DocumentChange backTo(const DocumentSnapshot& snapshot, const Document& document);

    bool isEmpty() const;
    void swapWith(Document& document);
};

} // namespace OrvelSystem
