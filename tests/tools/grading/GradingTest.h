// The fixture of the grading tools.
#pragma once

#include "support/Patterns.h"
#include "support/ToolTest.h"

namespace OrvelSystem::Testing {

class GradingTest : public ToolTest
{
protected:
    /// The point at that place of the base size moves by the step from each size to the next.
    void expectStep(const std::shared_ptr<Piece>& piece, Point2D place, Point2D step) const
    {
        const Id point = pointAt(piece, place);
        ASSERT_TRUE(point) << "the base size has no point at " << place;
        for (const SizeNumber size : sizes())
            EXPECT_THAT(*piece->shape(size).position(point), isAt(place + step * stepOf(size)))
                << "size " << size.value;
    }

    /// The bodice's curve from (30, 35) to (24, 56).
    static Chain armhole(const std::shared_ptr<Piece>& bodice, SizeNumber size)
    {
        return bodice->shape(size).chain(bodice->base().outline()->runAround(2));
    }

    static constexpr SizeNumber kBase{2};
    const Point2D onArmhole = armhole(gradedBodice(), kBase).pointAt(3.0);
};

} // namespace OrvelSystem::Testing
