// A piece that is opened out about a fold. The reflection is part of the outline like any other, so it can be given
// allowances and be edited; the feature knows what was added, to cut it anew or to fold it away.
#pragma once

#include "garmentry/info/ShapeInfo.h"
#include "garmentry/model/PieceContents.h"

#include <QString>

#include <optional>
#include <vector>

namespace OrvelSystem {

struct MirrorCut {
    /// From the fold to where the reflection is cut off, as for a grown-on facing; 0 for all of it.
    double cutDistance = 0.0;
    /// Otherwise the distance grows with the piece's width.
    bool sameValue = false;

    friend bool operator==(const MirrorCut&, const MirrorCut&) = default;
};

struct MirrorInfo : ShapeInfoHelper<45> {
    MirrorCut cut;
    /// Folds the piece up again. The fold stays marked.
    bool closePiece = false;
    /// What the viewer started from.
    MirrorCut shown;
};

class Mirror : public Feature
{
public:
    MirrorCut cut;
    /// The reflections of lines and marks.
    std::vector<Id> images;
    /// Features of the half that the cut runs through, which get no twin: what is left of them is only drawn.
    std::vector<Id> mirroredFeatures;
    /// The edge along which the reflection is cut off, if it is.
    Id cutEdge;

    /// The path that marks the fold.
    Id fold() const { return anchors.front(); }
    /// The part of the outline that is reflected.
    const Run& reflection() const { return runs.front(); }

    void decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const override;
    std::shared_ptr<Feature> clone() const override { return std::make_shared<Mirror>(*this); }
};

/// The side of an outline at that place, if it is straight and has all the cloth on one side, in every size, and no
/// pleat opens onto it. Where some size stops a straight side from being a fold, the refusal names it and says why.
std::optional<Run> foldAt(const PieceContents& piece, Point2D place, QString* refusal = nullptr);

/// Opens the piece out about such a side. Gives the new feature, or null, and then the contents are of no further use.
std::shared_ptr<const Mirror> unfold(PieceContents& piece, const Run& fold, MirrorCut cut);

/// Takes the reflection away, and gives the side that is left in its place.
std::optional<Run> foldUp(PieceContents& piece, const Mirror& mirror);

} // namespace OrvelSystem
