// The fixture of the editing tools: a tool test that can find a piece's points again, in any size, after an edit.
#pragma once

#include "support/Patterns.h"
#include "support/ToolTest.h"

namespace OrvelSystem::Testing {

/// A piece, with what it was when it was added.
struct Subject {
    std::shared_ptr<Piece> piece;
    std::shared_ptr<Piece> original = std::make_shared<Piece>(piece->contents());

    /// The point that lay at that place of the base size: where it was and where it is in another.
    Point2D was(Point2D place, SizeNumber size) const
    {
        return original->shape(size).position(pointAt(original, place)).value();
    }
    Point2D now(Point2D place, SizeNumber size) const
    {
        return piece->shape(size).position(pointAt(original, place)).value();
    }

    /// The outline from one such point on to another.
    Chain stretchWas(Point2D from, Point2D to, SizeNumber size) const { return stretch(*original, from, to, size); }
    Chain stretchNow(Point2D from, Point2D to, SizeNumber size) const { return stretch(*piece, from, to, size); }

private:
    Chain stretch(const Piece& of, Point2D from, Point2D to, SizeNumber size) const
    {
        const Shape shape = of.shape(size);
        const Path& path = *shape.outline();
        return shape.chain(path.run(path.indexOfVertex(pointAt(original, from)).value(),
                                    path.indexOfVertex(pointAt(original, to)).value()));
    }
};

class EditingTest : public ToolTest
{
protected:
    static constexpr SizeNumber kBase{2};
    /// On the bodice's armhole, which runs from the underarm to the shoulder tip; nearer to the underarm.
    static constexpr Point2D kOnArmhole{25.25, 37.5};
    static constexpr Point2D kUnderarm{30, 35};
    static constexpr Point2D kShoulderTip{24, 56};

    Subject subject(std::shared_ptr<Piece> piece) { return {add(std::move(piece))}; }
    Subject selectedSubject(std::shared_ptr<Piece> piece)
    {
        selectPiece(piece);
        return subject(std::move(piece));
    }

    /// The piece is the original mapped as a whole, in every size.
    void expectTransformed(const Subject& subject, const Transform2D& transform) const
    {
        for (const SizeNumber size : sizes()) {
            const Shape shape = subject.piece->shape(size);
            subject.original->shape(size).forEachPoint([&](Id id, Point2D position) {
                EXPECT_THAT(shape.position(id).value(), isAt(transform.map(position), 1e-8));
            });
        }
    }
};

} // namespace OrvelSystem::Testing
