// A pattern maker's first afternoon: the example garment comes in, a new piece is drafted beside it, finished for
// cutting, graded after the garment, walked against another piece, and then all of it is undone again.
#include "ExampleGarment.h"
#include "garmentry/commands/DocumentSnapshot.h"
#include "garmentry/commands/features/ContourDartFeature.h"
#include "garmentry/commands/features/SeamAllowance.h"
#include "support/Import.h"
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <QUndoStack>

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;

namespace {

class NewUser : public ToolTest
{
protected:
    /// The piece that was added last.
    std::shared_ptr<Piece> newest() const { return document()->pieces().back(); }

    /// A corner of the garment that moves from size to size, and so has grading worth copying.
    Point2D gradedCorner() const
    {
        const auto& garment = document()->pieces().front();
        const QList<SizeNumber> nest = sizes();
        for (const Vertex& vertex : garment->base().outline()->vertices) {
            const Point2D smallest = *garment->shape(nest.front()).position(vertex.id);
            if (vertex.isKey() && smallest.distance(vertex.position) > 0.5)
                return vertex.position;
        }
        ADD_FAILURE() << "the example garment is not graded";
        return {};
    }

    int stepsSince(int before) const { return undoStack().index() - before; }
};

} // namespace

TEST_F(NewUser, DraftsFinishesGradesAndWalksAPieceBesideTheGarmentAndUndoesItAll)
{
    ASSERT_TRUE(importExampleGarment(document()));
    const DocumentSnapshot imported(*document());
    const qsizetype garmentPieces = document()->pieces().size();
    ASSERT_GE(sizes().size(), 3);

    Rectangle garment = document()->pieces().front()->boundingRect();
    for (const auto& piece : document()->pieces())
        garment = garment.united(piece->boundingRect());
    const double x = std::ceil(garment.xMax) + 20;

    // Drafted by its measures: a 40 x 60 panel, and a 58 x 20 band to walk it against.
    use("rect").answer({{"editWidth", "40"}, {"editHeight", "60"}}).click({x, 0}, Qt::Key_Alt);
    const auto panel = newest();
    use("rect").answer({{"editWidth", "58"}, {"editHeight", "20"}}).click({x + 60, 0}, Qt::Key_Alt);
    const auto band = newest();
    ASSERT_EQ(document()->pieces().size(), garmentPieces + 2);
    EXPECT_NEAR(panel->base().bounds().width(), 40, 1e-9);
    EXPECT_NEAR(band->base().bounds().width(), 58, 1e-9);

    // A dart 3 wide and 10 long up from the hem, then an allowance of 1 all round, then a label.
    int before = undoStack().index();
    use("dart").answer().click({x + 10, 0}).click({x + 13, 0}).click({x + 11.5, 10});
    EXPECT_EQ(panel->contents().featuresOf<ContourDartFeature>().size(), 1);
    use("seam").answer({{"editValue1", "1"}}).click({x + 20, 30});
    EXPECT_FALSE(panel->contents().featuresOf<SeamAllowance>().empty());
    use("text").answer({{"editText", "SIDE PANEL"}}).click({x + 20, 40});
    ASSERT_EQ(panel->base().texts.size(), 1);
    EXPECT_EQ(panel->base().texts.front().text, "SIDE PANEL");
    EXPECT_EQ(stepsSince(before), 3);

    // Its top corner takes the grading of a graded corner of the garment.
    before = undoStack().index();
    const Point2D source = gradedCorner();
    use("grcopy").answer().click(source).click({x + 40, 60});
    EXPECT_EQ(stepsSince(before), 1);
    const Id corner = pointAt(panel, {x + 40, 60});
    ASSERT_TRUE(corner);
    const auto& garmentPiece = document()->pieces().front();
    const Id sourceId = pointAt(garmentPiece, source);
    for (const SizeNumber size : sizes()) {
        const Point2D moved = *garmentPiece->shape(size).position(sourceId) - source;
        EXPECT_THAT(*panel->shape(size).position(corner), isAt(Point2D(x + 40, 60) + moved, 1e-6))
            << "size " << size.value;
    }
    const double baseHeight = panel->base().bounds().height();

    // The panel's right side walks along the band's hem, and both come out 61 long.
    before = undoStack().index();
    use("pwalking")
        .click({x + 40, 2})
        .click({x + 116, 0})
        .answer({{"tableLength[0,3]", "61"}, {"tableLength[0,5]", "0"}, {"checkEndPointOnly", true}})
        .tap(Qt::Key_Space);
    EXPECT_EQ(stepsSince(before), 1);
    EXPECT_FALSE(user().tool().running());
    EXPECT_NEAR(band->base().bounds().width(), 61, 1e-6);
    EXPECT_NEAR(panel->base().bounds().height(), baseHeight + 1, 1e-6);

    for (const auto& piece : document()->pieces())
        EXPECT_TRUE(piece->contents().isFinite());
    user().picture("new-user");
    undoStack().setIndex(0);
    EXPECT_TRUE(DocumentSnapshot(*document()) == imported);
}
