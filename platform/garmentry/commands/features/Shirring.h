// Fullness that has been added to one side of a piece, or to two that face each other, and is gathered in sewing.
#pragma once

#include "garmentry/info/ShapeInfo.h"
#include "garmentry/model/PieceContents.h"

#include <span>
#include <vector>

namespace OrvelSystem {

struct ShirringInfo : ShapeInfoHelper<166> {
    /// How a side is drawn through the strips that have been spread.
    enum Smoothing {
        Tangents = 0, ///< It leaves its corners at the angles that it had.
        BestFit = 1,  ///< It follows the strips right up to its corners.
    };

    struct Param {
        /// In the base size.
        double length = 0.0;
        double added = 0.0;
        int smoothing = Tangents;

        friend bool operator==(const Param&, const Param&) = default;
    };

    Param sideA;
    Param sideB;
    bool oneSide = true;
};

/// Its runs are side A and, if there are two, side B.
class Shirring : public Feature
{
public:
    struct Fullness {
        double added = 0.0;
        int smoothing = ShirringInfo::Tangents;
    };

    /// One for each run.
    std::vector<Fullness> fullness;

    /// A wavy line beside each side.
    void decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const override;
    std::shared_ptr<Feature> clone() const override { return std::make_shared<Shirring>(*this); }
};

/// The lengths of one or two sides of an outline, with what has been added to them so far.
ShirringInfo shirringOf(const PieceContents& piece, std::span<const Run> sides);

/// Gives each side its new length in the base size; every other size gains as much. If that cannot be done the result
/// is false, and the contents are of no further use.
bool shirr(PieceContents& piece, std::span<const Run> sides, std::span<const ShirringInfo::Param> targets);

} // namespace OrvelSystem
