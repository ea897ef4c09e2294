// A dart that opens onto the outline. The outline runs across its mouth, as the piece is cut; its apex is a point of
// the piece, and its legs are drawn from there.
#pragma once

#include "garmentry/commands/features/FoldFeature.h"
#include "garmentry/info/FoldInfo.h"

namespace OrvelSystem {

class ContourDartFeature : public FoldFeature
{
public:
    using Info = ContourDartInfo;

    /// Not yet part of a piece: see develop().
    ContourDartFeature(const Run& mouth, Id apex);

    /// From the leg to which the dart is pressed to the other one.
    const Run& mouth() const { return runs.front(); }
    Id apex() const { return anchors.front(); }
    Jug jug(const Shape& shape) const override;
    /// The jug with both legs as long as their mean, as they must be to be sewn together.
    Jug evenJug(const Shape& shape) const;

    Info describe(const Shape& shape) const;
    Info withExactMeasures(const Shape& shape, Info entered) const;

    /// Gives the piece this dart with these characteristics. Every size gains as much width and length as the base.
    /// Where it cannot, the refusal says why.
    bool develop(PieceContents& piece, const Info& wanted, QString* refusal = nullptr);
    /// Makes the dart as wide in every size as it is in the base.
    bool ungradeWidth(PieceContents& piece) const;
    /// Evens the legs. The edges beside the dart follow, as far as their next key points.
    bool evenLegs(PieceContents& piece) const;
    /// Takes the dart from the piece, and leaves its legs as a V in the outline.
    bool undevelop(PieceContents& piece) const;

    void decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const override;
    std::shared_ptr<Feature> clone() const override { return std::make_shared<ContourDartFeature>(*this); }

private:
    bool resize(Shape& shape, double width, double length) const;
    /// Why a size cannot take the change from the base's measures to the wanted ones; empty where it can.
    QString whyNotIn(Shape shape, const Info& before, const Info& wanted) const;

    /// The width, the length and the closing side are read from the piece, which may have changed since.
    Info m_info;
};

} // namespace OrvelSystem
