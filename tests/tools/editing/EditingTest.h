// The fixture of the editing tools: a tool test that can find a piece's points again, in any size, after an edit.
#pragma once

#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <limits>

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

    /// How far, at most in any size, a vertex of a line that lay on the outline lies off it now, or off the corner that
    /// it lay on, or a place of an edge of a line that lay along the outline.
    static double strayingFromEdges(const Subject& subject)
    {
        double furthest = 0.0;
        const auto stray = [&](double distance) { furthest = std::max(furthest, distance); };
        for (const SizeNumber size : subject.original->gradingNest().sizeNumberList()) {
            const Shape was = subject.original->shape(size);
            const Shape now = subject.piece->shape(size);
            const Chain outlineWas = was.outline()->chain();
            const Chain outlineNow = now.outline()->chain();
            for (const Path& line : was.paths) {
                if (line.role == Path::Role::Outline)
                    continue;
                const Path* lineNow = now.pathOf(line.id);
                if (!lineNow)
                    return std::numeric_limits<double>::infinity();
                for (const Vertex& vertex : line.vertices) {
                    if (outlineWas.distanceFrom(vertex.position) > 1e-9)
                        continue;
                    const Point2D here = now.position(vertex.id).value();
                    stray(outlineNow.distanceFrom(here));
                    for (const Vertex& corner : was.outline()->vertices) {
                        if (corner.position.equals(vertex.position, 1e-9))
                            stray(here.distance(now.position(corner.id).value()));
                    }
                }
                for (std::size_t i = 0; i < line.edgeCount(); ++i) {
                    const auto along = [&](const Bezier& edge, const Chain& outline) {
                        double off = 0.0;
                        for (int j = 0; j <= 40; ++j)
                            off = std::max(off, outline.distanceFrom(edge.pointAt(j / 40.0)));
                        return off;
                    };
                    if (along(line.edge(i), outlineWas) <= 1e-9)
                        stray(along(lineNow->edge(*lineNow->indexOfVertex(line.vertices[i].id)), outlineNow));
                }
            }
        }
        return furthest;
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
