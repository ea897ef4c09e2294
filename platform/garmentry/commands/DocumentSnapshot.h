// A document as it was at one moment. Taking one copies no piece.
#pragma once

#include "garmentry/model/Document.h"

#include <memory>
#include <vector>

namespace OrvelSystem {

struct DocumentSnapshot {
    struct Entry {
        std::shared_ptr<Piece> piece;
        std::shared_ptr<const PieceContents> contents;

        friend bool operator==(const Entry& a, const Entry& b)
        {
            return a.piece == b.piece && *a.contents == *b.contents;
        }
    };

    explicit DocumentSnapshot(const Document& document);

    std::vector<Entry> pieces;
    GradingNest nest;
    SummaryInfo summary;
    FrameSets frameSets;

    friend bool operator==(const DocumentSnapshot&, const DocumentSnapshot&) = default;
};

} // namespace OrvelSystem
