// How near, how straight and how sharply turned the DXF import takes things to be, all in one place. Lengths are in
// centimetres, the unit that the pieces are built in, unless a line says otherwise: the markers and stamps are found
// while the file is read, in its own numbers; shares are of the size of the piece, the diagonal of the box round its
// outline; angles are in degrees.
#pragma once

#include <numbers>

namespace OrvelSystem::DXF {

// Reading the file, in its own numbers.

/// A marker (a notch, corner or curve point) or a rule stamp lies on a vertex within this: exporters write them with
/// the vertex's own digits, and the fewest digits they write are three after the point.
inline constexpr double kMarkerReach = 0.001;
/// ASTM files write more digits; with their units named, this much in millimetres, or in inches.
inline constexpr double kAstmMarkerReach = 0.0001;
inline constexpr double kAstmMetricMarkerReach = 0.001;
inline constexpr double kAstmInchMarkerReach = 0.00001;
/// A share of the coordinates by which a marker may lie past a polyline's box and still be looked for on it: the
/// rounding of a place worked out along a step.
inline constexpr double kBoxMargin = 1e-9;
/// Closer than this share of the piece's size, two notches on the cut line are one.
inline constexpr double kSameNotchShare = 1.0 / 500.0;
/// A circle of a plain DXF whose radius is smaller than this, in the file's numbers, has no outline.
inline constexpr double kSmallestRadius = 0.00001;

// The lines of a piece.

/// Strokes of this length or more are meant as straight: a curve drawn in short straight strokes has shorter ones,
/// so a point between two such strokes is no point of a curve.
inline constexpr double kStraightStroke = 3.0;
/// An inner line repeats the cut line where its points lie this close to it: exporters copy the cut line's points.
inline constexpr double kOnTheOutline = 0.01;
/// A sew line closes where its ends lie this close: it was drawn round, only rounded.
inline constexpr double kClosedSewLine = 1e-6;
/// A sew line's end lies on the cut line within this, as exporters draw it there.
inline constexpr double kSewLineEndOnOutline = 0.01;
/// In degrees: where an AAMA inner line bends by less at a vertex, it is fitted well as it is; where it bends by more,
/// the vertex is a corner. Between the two, curve points are put in beside it.
inline constexpr double kLeastBend = 45.0;
inline constexpr double kMostBend = 65.0;

// Validation curves.

/// A validation curve passes through a vertex of its design line within this, in the unit of the coordinates read.
inline constexpr double kSameVertex = 1e-5;
/// How much longer than the steps through the points of the stretch that it shapes a validation curve may be: a curve
/// through points as far apart as a quarter of a circle is 11 percent longer than the chords between them.
inline constexpr double kLongestAlong = 1.25;

// The sizes of a piece drawn apart.

/// Closer than this share of the piece's size, two neighbouring points of a line are one point in every size,
/// whatever the other sizes draw: 0.05 mm on a piece half a metre across, closer than exporters draw any two points of
/// the sample size apart. Points this close in another size are those that the sample size draws as one.
inline constexpr double kOnePointShare = 1.0 / 10000.0;
/// Closer than this share, two neighbouring points are one point drawn twice in a size that draws more points on that
/// line than another size of the piece: exporters round the copies of a corner up to a few tenths of a millimetre
/// apart. Where every size draws as many points, two points this close are two that the grading brings together.
inline constexpr double kDrawnTwiceShare = 1.0 / 500.0;
/// How far outside the box round an outline a grade reference line may start, as a share of the box's diagonal.
inline constexpr double kReferenceMargin = 0.01;
/// Where a size's line differs from the sample's, a step runs another way, by more than 20 degrees (the cosine), or is
/// more than twice as long or as short as the sample's: grading lengthens and turns steps by less.
inline constexpr double kOtherWay = 0.94;
inline constexpr double kOtherLength = 2.0;

// Fitting curves.

/// The error that the fit of a run allows in a graded size: a mean of squared distances, in square centimetres.
inline constexpr double kSizeTolerance = 1e-4;
/// In every size a curve keeps within this of each point of its run and of the steps between them, in centimetres
/// of the unit that the file declares, or in the file's own numbers where it declares none; so does a curve that
/// leaves an end of the run at another angle than the seam goes on there, over the run's end step.
inline constexpr double kSizeReach = 0.01;
/// A control point overshoots when it lies within this of the chord's line, and that many times farther from its end.
inline constexpr double kOvershootHeight = 1.0;
inline constexpr double kOvershootRatio = 30.0;
/// A seam that turns by more than this at a point, in radians, has a corner there.
inline constexpr double kCornerTurn = 80.0 * std::numbers::pi / 180.0;
/// A step from a corner this many times longer than the step after it is one that the curve leaves the corner along.
inline constexpr double kLongStepFromCorner = 2.0;
/// A control point that moves less than this in one round of refitting has found its place.
inline constexpr double kSettled = 1e-5;
/// Closer than this, in vertices, a place along a size's line is at one of its vertices.
inline constexpr double kAtVertex = 1e-9;
/// Closer than this, a vertex of a size's line lies on an end of a part of the run.
inline constexpr double kAtPartEnd = 1e-3;
/// Four or more points that one quadratic passes through within this were drawn from it.
inline constexpr double kOnOneQuadratic = 1e-5;
/// How far from its chord the control point of a curve over one step may lie, as a share of the chord's length: the
/// curve then leaves each end less than 27 degrees off the chord, more than a seam turns between two neighbouring
/// points that an exporter draws along a curve, and bows from the chord by an eighth of the step at most.
inline constexpr double kStepControlHeight = 0.25;

} // namespace OrvelSystem::DXF
