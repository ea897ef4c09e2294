/*
 * Covers the services that tools share: the pivot marker, snapping, rounding a turn, scrolling at
 * the border, the axis dialog and the angle marker. Most are called directly with chosen points,
 * without a gesture. Where a result depends on the grid or the unit, the test sets these first,
 * since snapping reads them at the moment of the call.
 */
#include "tools/framework/ToolBase.h"
#include "garmentry/scene/PatternScene.h"
#include "mainstay/OrvelLocale.h"
#include "support/Patterns.h"
#include "support/ToolTest.h"
#include "tools/drafting/GetAxisDialog.h"
#include "tools/framework/GraphicsAngleItem.h"
#include "tools/framework/Rounding.h"

#include <QScrollBar>

namespace OrvelSystem::Testing {
namespace {

using ToolServices = ToolTest;

TEST_F(ToolServices, KeepOnePivotMarkerWhichMayDieWithItsScene)
{
    ToolBase tool({});
    tool.createPivot(&scene(), {1, 2});
    // A second marker replaces the first, even across scenes, which is why the first scene is
    // empty further down.
    tool.createPivot(&scene(), {3, 4});
    EXPECT_EQ(scene().items().size(), 1);
    EXPECT_EQ(tool.pivotPos(), Point2D(3, 4));

    auto other = std::make_unique<PatternScene>();
    tool.createPivot(other.get(), {5, 6});
    EXPECT_EQ(scene().items().size(), 0);
    other.reset();
    // The scene deleted the marker with its other items. The tool must notice this, answer with
    // the default point and still stop without touching it.
    EXPECT_EQ(tool.pivotPos(), Point2D());
    tool.stop();
}

TEST_F(ToolServices, SnapToThePatternFirstAndThenToAGridInTheUsersUnit)
{
    add(gradedRectangle(40, 60, {10.3, 10.3}));
    OrvelLocale::setDefaultLengthUnit(LengthUnit::Inch);
    DocumentView::settings().snapToGrid = true;
    const auto snapped = [&](Point2D at, unsigned flags) {
        return ToolBase::snappedPoint(&view(), view().mapFromScene(at.toQPointF()), flags).point;
    };

    // The grid point (10.16, 10.16) is nearer, but the corner of the pattern takes precedence.
    EXPECT_THAT(snapped({10.2, 10.2}, Snap::kAll), isAt({10.3, 10.3}));
    EXPECT_EQ(view().instantInfo().value().label, view().snapInfoTexts()[0]);
    // The grid step is one inch: 3.9 / 2.54 = 1.54 rounds to 2, giving 5.08, and -1.4 / 2.54 =
    // -0.55 rounds to -1. A grid point gets no label.
    EXPECT_THAT(snapped({3.9, -1.4}, Snap::kAll), isAt({5.08, -2.54}));
    EXPECT_FALSE(view().instantInfo());
    EXPECT_THAT(snapped({3.9, -1.4}, Snap::kAllButGrid), isAt({3.9, -1.4}));
    // A grid size of 0 means no grid and must not lead to a division by it.
    DocumentView::settings().gridSize = 0;
    EXPECT_THAT(snapped({3.9, -1.4}, Snap::kAll), isAt({3.9, -1.4}));
}

TEST_F(ToolServices, RoundATurnToChordsOfWholeGridSteps)
{
    DocumentView::settings().snapToGrid = true;
    // The mouse lies at about -58.2°, where the chord on radius 5 is 4.86. Rounded to 5 it equals
    // the radius, which makes the turn exactly 60°.
    EXPECT_THAT(roundedToGridChord({3.1, -5}, {0, 0}, {5, 0}), isAt(Point2D(5, 0).rotated(-60), 1e-6));
    // The chord is nearly the diameter of 2.8. Rounding to 3 would leave the circle, so 2 is the
    // longest whole chord.
    EXPECT_NEAR(roundedToGridChord({-9, 0.1}, {0, 0}, {1.4, 0}).distance({1.4, 0}), 2, 1e-6) << "not past the diameter";
    // With radius 0 there is no chord, and the point comes back unchanged.
    EXPECT_EQ(roundedToGridChord({2.5, 1}, {0, 0}, {0, 0}), Point2D(2.5, 1));
}

TEST_F(ToolServices, ScrollByAsMuchAsTheMouseIsOutside)
{
    const int width = view().width();
    // The last column inside is width - 1, so x = width already counts as outside although the
    // shift is 0.
    for (const auto& [x, shift] : {std::pair(-5, -5), {width + 5, 5}, {width, 0}, {10, 0}}) {
        const QMouseEvent event(QEvent::MouseMove, QPointF(x, 10), QPointF(), Qt::NoButton, {}, {});
        const int before = view().horizontalScrollBar()->value();
        QPoint reported;
        EXPECT_EQ(ToolBase::ensureVisible(&view(), &event, &reported), x != 10);
        EXPECT_EQ(reported, QPoint(shift, 0));
        EXPECT_EQ(view().horizontalScrollBar()->value() - before, shift);
    }
}

TEST(AxisDialog, GivesTheChosenDirectionOffsetAlongItsNormal)
{
    // An offset of 2 takes the horizontal axis through (3, 4) to y = 2 and the vertical one to x =
    // 1. Without an offset the axis passes through the point itself.
    const std::pair<Fields, Line2D> cases[] = {
        {{{"editOffset", "2"}}, Line2D(0.0, {0, 2})},
        {{{"editOffset", "2"}, {"checkVertical", true}}, Line2D(90.0, {1, 0})},
        {{{"editAngle", "30"}}, Line2D(30.0, {3, 4})},
    };
    for (const auto& [fields, axis] : cases) {
        GetAxisDialog dialog({3, 4}, "Axis", nullptr);
        dialog.show();
        fill(dialog, fields);
        EXPECT_TRUE(dialog.inputAxis().equals(axis, 1e-9)) << axis.angle();
    }
}

TEST(AngleMarker, DrawsArcAndLabelOnTheSideOfItsSpan)
{
    for (const double span : {90.0, -90.0}) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(100, 100);
        GraphicsAngleItem({}, 0, span).paint(&painter, nullptr, nullptr);

        // Grows to the bounds of all pixels that are not white. Image rows count downwards, so a
        // positive span must lie above the centre at (100, 100); two pixels are allowed for the
        // pen.
        QRect inked;
        for (int i = 0; i < image.width() * image.height(); ++i) {
            if (const QPoint pixel(i % image.width(), i / image.width()); image.pixelColor(pixel) != Qt::white)
                inked |= QRect(pixel, pixel);
        }
        EXPECT_TRUE(QRect(98, span > 0 ? 50 : 98, 54, 54).contains(inked)) << span;
        EXPECT_GT(inked.right(), 125) << "the label lies beyond the arc";
    }
}

} // namespace
} // namespace OrvelSystem::Testing
