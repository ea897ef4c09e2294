// All that a piece is at one moment, as a value: its base shape, how each point moves from size to size, and its
// features. Undo swaps whole contents.
#pragma once

#include "garmentry/model/Feature.h"
#include "garmentry/model/GradingNest.h"
#include "garmentry/model/Shape.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace OrvelSystem {

/// For each id that is about to go, the one that takes its place.
using Renaming = std::unordered_map<Id, Id>;
void renameId(Id& id, const Renaming& successors);

struct PieceContents {
    QString name;
    GradingNest nest;
    Shape base;
    /// By a point's id (an edge's for its control), in nest order. What is missing is zero, and so is the base's own.
    std::unordered_map<Id, std::vector<Point2D>> offsets;
    std::vector<std::shared_ptr<const Feature>> features;

    // A std::size_t size is a position in this piece's nest. A piece with an empty nest has the one size 0.
    std::size_t sizeCount() const;
    std::size_t baseIndex() const;
    /// A size that the piece lacks is its base size.
    std::size_t indexOf(SizeNumber number) const;

    Shape shape(std::size_t size) const;
    Shape shape(SizeNumber number) const { return shape(indexOf(number)); }
    bool isGraded() const { return !offsets.empty(); }
    /// One for each size.
    std::vector<Point2D> offsetsOf(Id point) const;
    void setOffsets(Id point, std::vector<Point2D> values);

    /// Of every size, with the features' lines.
    Rectangle bounds() const;
    Decorations decorations(const Shape& shape) const;
    /// Whether every place, offset, text height and text angle is a number.
    bool isFinite() const;

    /// Moves, turns or mirrors every size.
    void transform(const Transform2D& transform);

    std::shared_ptr<const Feature> feature(Id id) const;
    /// The features to which a point, an edge or a text belongs.
    std::vector<std::shared_ptr<const Feature>> featuresAt(Id element) const;
    template <class Kind>
    std::vector<std::shared_ptr<const Kind>> featuresOf() const
    {
        std::vector<std::shared_ptr<const Kind>> found;
        for (const auto& feature : features) {
            if (auto ofKind = std::dynamic_pointer_cast<const Kind>(feature))
                found.push_back(std::move(ofKind));
        }
        return found;
    }
    /// Adds the feature, or replaces the one with its id.
    void setFeature(std::shared_ptr<const Feature> feature);
    void removeFeature(Id id);
    /// Has the features stand on the successors of points, edges or paths, and so outlive those.
    void redirectFeatures(const Renaming& successors);
    /// Forgets the offsets and features of what the base shape no longer has.
    void dropOrphans();

    friend bool operator==(const PieceContents&, const PieceContents&) = default;
};

} // namespace OrvelSystem
