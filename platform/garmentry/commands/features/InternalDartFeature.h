// A dart that lies wholly inside a piece: a diamond about an internal line, whose ends are its two apexes. Two points
// of the piece, one on each side, give its widest place.
#pragma once

#include "garmentry/commands/features/FoldFeature.h"
#include "garmentry/info/FoldInfo.h"

namespace OrvelSystem {

class InternalDartFeature : public FoldFeature
{
public:
    using Info = InternalDartInfo;

    /// The line runs from A to B. Not yet part of a piece: see develop().
    InternalDartFeature(const Run& line, Id firstSide, Id secondSide);

    /// Half B.
    Jug jug(const Shape& shape) const override { return half(shape, line().to, m_info.pleatLengthB); }
    Jug halfA(const Shape& shape) const { return half(shape, line().from, m_info.pleatLengthA); }
    std::vector<Chain> sides(const Shape& shape) const override;

    Info describe(const Shape& shape) const;
    Info withExactMeasures(const Shape& shape, Info entered) const;
    /// Gives the piece this dart with these characteristics. Every size gains as much width and length as the base.
    bool develop(PieceContents& piece, const Info& wanted);

    void decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const override;
    std::shared_ptr<Feature> clone() const override { return std::make_shared<InternalDartFeature>(*this); }

private:
    const Run& line() const { return runs.front(); }
    Jug half(const Shape& shape, Id apex, double pleatLength) const;

    /// The width, the lengths and the closing side are read from the piece, which may have changed since.
    Info m_info;
};

} // namespace OrvelSystem
