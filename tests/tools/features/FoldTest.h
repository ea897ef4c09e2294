// The fixture for darts and pleats, and the ways to measure them.
#pragma once

#include "garmentry/commands/features/FoldFeature.h"
#include "garmentry/info/ObjectInfo.h"
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace OrvelSystem::Testing {

class FoldTest : public ToolTest
{
protected:
    using PiecePointer = std::shared_ptr<Piece>;

    /// Opens the viewer of what lies there.
    bool inspect(Point2D at) { return ObjectInfo::ofPick(document(), scene().pick(at, 0.2)).show(&view()); }

    /// In the order of their making.
    static std::vector<Jug> jugs(const PiecePointer& piece, SizeNumber size)
    {
        std::vector<Jug> all;
        for (const auto& fold : piece->contents().featuresOf<FoldFeature>())
            all.push_back(fold->jug(piece->shape(size)));
        return all;
    }

    static Decorations drawing(const PiecePointer& piece, SizeNumber size)
    {
        return piece->contents().decorations(piece->shape(size));
    }

    static std::vector<Point2D> positionsOf(const auto& marks)
    {
        std::vector<Point2D> positions;
        for (const auto& mark : marks)
            positions.push_back(mark.position);
        return positions;
    }
    static std::vector<Point2D> holes(const PiecePointer& piece) { return positionsOf(piece->decorations().holes); }
    static std::vector<Point2D> notches(const PiecePointer& piece) { return positionsOf(piece->decorations().notches); }

    static Chain jugCut(const PiecePointer& piece)
    {
        const auto& lines = piece->decorations().lines;
        const auto cut = std::ranges::find(lines, Decorations::LineStyle::Cut, &Decorations::Line::style);
        return cut == lines.end() ? Chain() : cut->chain;
    }

    static auto areAt(const std::vector<Point2D>& expected, double tolerance = 1e-6)
    {
        std::vector<testing::Matcher<Point2D>> matchers;
        for (const Point2D point : expected)
            matchers.push_back(isAt(point, tolerance));
        return testing::UnorderedElementsAreArray(matchers);
    }

    /// Folds the jug along its middle and presses it to its first side: every point of the mouth must then lie on the
    /// outline.
    static void expectEdgeRunsTrue(const Shape& shape, const OrvelSystem::Run& mouth, const Jug& jug)
    {
        const Line2D middle(jug.mouth.middle(), jug.end.middle());
        const Line2D firstSide(jug.mouth.first, jug.firstSide().edges.front().end);
        for (Point2D point : shape.chain(mouth).flattened()) {
            if (middle.signedDistance(point) * middle.signedDistance(jug.mouth.first) < 0.0)
                point = middle.reflect(point);
            EXPECT_LT(shape.outline()->chain().distanceFrom(firstSide.reflect(point)), 1e-6) << point;
        }
    }

    /// The same piece, new and with a sew line that keeps 1 from the sides of gradedRectangle(40, 60).
    static PiecePointer withSewLine(const PiecePointer& rectangle)
    {
        PieceContents contents =
            withInternalLine(rectangle, {{{1, 1}}, {{39, 1}, {1, 0}}, {{39, 59}, {1, 2}}, {{1, 59}, {0, 2}}})
                ->contents();
        contents.base.paths.back().role = Path::Role::SewLine;
        contents.base.paths.back().closed = true;
        return std::make_shared<Piece>(contents);
    }

    const SizeNumber baseSize = GradingNest::standard().mediumSize();
};

} // namespace OrvelSystem::Testing
