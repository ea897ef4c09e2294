// A pleat across a piece, from a mouth in the outline at end A to one at end B, which may be a mere point. One side of
// the piece stays where it is; the other moves away as the pleat widens.
#pragma once

#include "garmentry/commands/features/FoldFeature.h"
#include "garmentry/info/FoldInfo.h"

namespace OrvelSystem {

class PleatFeature : public FoldFeature
{
public:
    using Info = PleatInfo;

    /// Each mouth runs from the side that stays to the one that moves; that of B may be from a vertex to itself.
    /// Not yet part of a piece: see develop().
    PleatFeature(const Run& mouthA, const Run& mouthB);

    /// Seen from end A.
    Jug jug(const Shape& shape) const override;

    Info describe(const Shape& shape) const;
    Info withExactMeasures(const Shape& shape, Info entered) const;
    /// Gives the piece this pleat with these characteristics. A width that changes becomes the same in every size.
    /// Where it cannot, and the user can do something about it, the refusal says why.
    bool develop(PieceContents& piece, const Info& wanted, QString* refusal = nullptr);
    /// Takes the pleat from the piece, which keeps its shape, and leaves its sides as internal lines.
    bool undevelop(PieceContents& piece) const;

    void decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const override;
    std::shared_ptr<Feature> clone() const override { return std::make_shared<PleatFeature>(*this); }

private:
    const Run& mouthA() const { return runs.front(); }
    Run mouthB() const { return isOpenAtB() ? runs.back() : Run{anchors.front(), anchors.front(), Id()}; }
    bool isOpenAtB() const { return runs.size() > 1; }
    void setMouthB(const Run& mouth);
    /// The outline of the side that moves, from end A to end B.
    Run movingStretch(const Shape& shape) const;

    bool developOn(PieceContents& piece, const Info& wanted, QString* refusal);
    bool spread(PieceContents& piece, const Info& before, const Info& wanted);
    Transform2D movement(const Shape& shape, double widthA, double widthB) const;
    bool trueMouths(PieceContents& piece) const;

    /// The widths and the closing side are read from the piece, which may have changed since.
    Info m_info;
    bool m_pressedToMovingSide = false;
};

} // namespace OrvelSystem
