// Small graded pieces in the standard nest (XS S M L XL, base M), and short ways to measure them.
#pragma once

#include "garmentry/model/Piece.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace OrvelSystem::Testing {

/// By how many sizes this one lies above the base: -2 to 2.
int stepOf(SizeNumber size);

struct GradedPoint {
    Point2D position;
    /// How far it moves from one size to the next.
    Point2D step = {};
};

/// A counter-clockwise outline from the corner. Each size is 1 wider and 2 higher than the one before; the corner
/// stays.
std::shared_ptr<Piece> gradedRectangle(double width = 40, double height = 60, Point2D corner = {});
std::shared_ptr<Piece> gradedPolygon(const std::vector<GradedPoint>& corners);

/// A front, counter-clockwise: the hem from (0, 0) to (30, 0), the side up to (30, 35), an armhole of two curves
/// through (23, 43) to (24, 56), the shoulder to (8, 60), a neck curve to (0, 52), and the centre front.
/// Everything but (0, 0) is graded. It has a notch at (30, 35) and a hole at (12, 30).
std::shared_ptr<Piece> gradedBodice(Point2D corner = {});

/// The same piece, new and with an open internal line through these points.
std::shared_ptr<Piece> withInternalLine(const std::shared_ptr<Piece>& piece, const std::vector<GradedPoint>& points);
/// The same piece, new and with an open line of that kind, such as a fold, through these points.
std::shared_ptr<Piece> withLine(const std::shared_ptr<Piece>& piece, Path::Role role,
                                const std::vector<GradedPoint>& points);

Chain outline(const std::shared_ptr<Piece>& piece, SizeNumber size);
std::vector<Chain> internalLines(const std::shared_ptr<Piece>& piece, SizeNumber size);
std::vector<Point2D> outlinePoints(const std::shared_ptr<Piece>& piece, SizeNumber size);
/// The vertex or mark that lies there in the base size; the id of nothing when there is none.
Id pointAt(const std::shared_ptr<Piece>& piece, Point2D position, double tolerance = 1e-6);
/// The furthest that a place of either line lies from the other line.
double deviation(const Chain& a, const Chain& b);

testing::Matcher<Point2D> isAt(Point2D expected, double tolerance = 1e-9);

} // namespace OrvelSystem::Testing
