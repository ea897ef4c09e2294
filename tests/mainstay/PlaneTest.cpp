/*
 * Checks plane geometry in degrees with y upwards: angles and turns of points, relations between
 * lines, and lines clipped to a rectangle.
 */
#include "mainstay/Rectangle.h"

#include <gtest/gtest.h>

using namespace OrvelSystem;

TEST(Point2D, MeasuresAnglesCounterClockwise)
{
    EXPECT_DOUBLE_EQ(Point2D(0, -2).angle(), -90);
    EXPECT_DOUBLE_EQ(Point2D(1, 0).angle({0, -1}), 270);
    // The full turn is so nearly complete that 360 minus it rounds to 360; the result must still
    // stay below that.
    EXPECT_LT(Point2D(1, 0).angle({1, -1e-20}), 360);
    EXPECT_NEAR(Point2D(10, 0).rotated(-60).opening(), -10, 1e-12);
    EXPECT_EQ(Point2D(3, 1).rotated(90, {1, 1}), Point2D(1, 3));
}

TEST(Line2D, ProjectsReflectsAndCrosses)
{
    const Line2D line({1, 1}, {4, 4});
    EXPECT_EQ(line.direction(), Point2D(3, 3));
    EXPECT_TRUE(line.reflect({2, 0}).equals({0, 2}));
    EXPECT_TRUE(line.intersect(Line2D::yAxis().translated({5, 9}))->equals({5, 5}));
    EXPECT_FALSE(line.intersect(Line2D(45, {0, 1})));
    // Neither the point a line is given by nor its sense counts here.
    EXPECT_TRUE(line.equals(Line2D(-135, {7, 7}), 1e-9));
    EXPECT_FALSE(Line2D::xAxis().equals(Line2D::yAxis()));
}

TEST(Rectangle, ClipsALine)
{
    const Rectangle box(0, 40, 0, 60);
    EXPECT_EQ(box.intersect(Line2D(90, {5, 100})), (Segment2D{{5, 0}, {5, 60}}));
    EXPECT_FALSE(box.intersect(Line2D(0, {0, 61})));
    EXPECT_FALSE(box.intersect(Line2D(45, {50, 0})));
}
