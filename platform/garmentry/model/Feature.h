// A dart, a pleat, an allowance or the like. A feature keeps the record that it was made from and refers to its piece's
// geometry by ids alone, so it follows every edit, in every size. It never changes once a piece holds it: to change
// one, replace it by a copy, which keeps the id.
#pragma once

#include "garmentry/model/Shape.h"

#include <memory>
#include <vector>

namespace OrvelSystem {

struct PieceContents;

/// What the features add to the drawing of one size. It is worked out anew after every edit, and never stored.
struct Decorations {
    enum class LineStyle { Cut, Fold, Guide };

    struct Line {
        Id feature;
        LineStyle style;
        Chain chain;
    };
    struct NotchMark {
        Id feature;
        Point2D position;
        /// A unit vector into the cloth.
        Point2D direction;
        short kind = Notch::Slit;
    };
    struct Hole {
        Id feature;
        Point2D position;
    };

    std::vector<Line> lines;
    std::vector<NotchMark> notches;
    std::vector<Hole> holes;
};

class Feature
{
public:
    virtual ~Feature() = default;
    /// A copy with the same id, for an edit that gives the feature other things to stand on.
    virtual std::shared_ptr<Feature> clone() const = 0;

    Id id = Id::create();
    /// What the feature stands on. An edit that takes any of these away takes the feature with it.
    std::vector<Id> anchors;
    std::vector<Run> runs;

    bool standsOn(const Shape& shape) const;
    /// Whether a point, an edge or a text belongs to the feature: an anchor, part of an anchored path, or an edge of a
    /// run.
    bool covers(const Shape& shape, Id element) const;

    /// Adds the feature's own lines and marks for one size of the piece.
    virtual void decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const;
};

} // namespace OrvelSystem
