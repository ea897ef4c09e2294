// The fixture for allowances, corners, shirring, mirrors and texts.
#pragma once

#include "garmentry/commands/features/CutLine.h"
#include "garmentry/info/ObjectInfo.h"
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <QCheckBox>

#include <memory>
#include <vector>

namespace OrvelSystem::Testing {

// Helpers that select, open the viewer and measure cut lines. They work on the document and scene
// of the running test, so a piece has to be added before its places are picked.
class FinishingTest : public ToolTest
{
protected:
    using PiecePointer = std::shared_ptr<Piece>;

    /// Selects what lies at each place, in place of what was selected.
    void select(const std::vector<Point2D>& places)
    {
        // Clears the selection of every piece first, as the picks below only add to it.
        for (const auto& piece : document()->pieces())
            piece->setSelected({});
        // Something has to lie within 0.2 of each place, because the pick is used unchecked.
        for (const Point2D place : places)
            scene().pick(place, 0.2)->select(true);
    }

    /// Selects, and opens the viewer.
    bool inspect(const std::vector<Point2D>& places)
    {
        select(places);
        return ObjectInfo::ofSelection(document()).show(&view());
    }

    void giveAllowance(Point2D at, double width)
    {
        // Makes seam the current tool; a test that was using another has to call use() again.
        // QString::number keeps six significant digits.
        use("seam").answer({{"editValue1", QString::number(width)}}).click(at);
    }

    static CutLine cutLine(const PiecePointer& piece, SizeNumber size = GradingNest::standard().mediumSize())
    {
        const Shape shape = piece->shape(size);
        return cutLineOf(piece->contents(), shape, *shape.outline());
    }

    static Qt::CheckState stateOf(const QDialog& dialog, const QString& box)
    {
        // The state rather than isChecked(), which cannot tell partly checked from checked.
        return child<QCheckBox>(dialog, box).checkState();
    }

    static Chain polygon(std::vector<Point2D> corners)
    {
        // Repeats the first corner to close the chain, so three corners give three edges. The list
        // must not be empty.
        corners.push_back(corners.front());
        return Chain::through(corners);
    }
};

} // namespace OrvelSystem::Testing
