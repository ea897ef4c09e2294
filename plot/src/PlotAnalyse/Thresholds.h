// How near, how straight and how sharply turned the analysis of a plot takes things to be, all in one place, so that
// the rules that join strokes, pair the strokes at a meeting and place lines on pieces read the drawing alike.
// Lengths are on the drawing, in centimetres as its points are, and where a coarse plotter needs more, in steps of the
// file as it was read; angles are angles, read in degrees.
#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>

namespace OrvelSystem::Import {

/// An angle, with its sine and cosine worked out once.
struct Angle {
    /// The angle of so many degrees.
    explicit Angle(double degrees)
        : degrees(degrees), sine(std::sin(degrees * std::numbers::pi / 180.0)),
          cosine(std::cos(degrees * std::numbers::pi / 180.0))
    {}
    /// The angle, less than a right angle, whose sine this is, kept exactly.
    static Angle ofSine(double sine)
    {
        Angle angle(std::asin(sine) * 180.0 / std::numbers::pi);
        angle.sine = sine;
        angle.cosine = std::sqrt(1.0 - sine * sine);
        return angle;
    }

    double degrees;
    double sine;
    double cosine;
};

// Where strokes meet.

/// Strokes meet where their places lie this close (cm): more than a step of any plotter or cutter, whose units are a
/// fortieth of a millimetre and a hundredth of an inch, and less than the gap between pieces nested in a marker. A file
/// read at a scale whose steps are longer joins ends within `kJoinInSteps` of its steps, and meets an edge within
/// `kMeetInSteps`.
inline constexpr double kJoinTolerance = 0.03;
/// Two ends rounded apart by one step across and one along lie 1.41 steps apart.
inline constexpr double kJoinInSteps = 1.5;
/// An end meets an edge part way along, or a stroke keeps to another, within one step: in coarse units the corner of
/// a piece nested two steps from another lies 1.41 steps from the other's slanting edge.
inline constexpr double kMeetInSteps = 1.0;
/// Points of one stroke this close (cm) are one point: three plotter units, far below what a pattern maker draws, yet
/// short of the side of a drill mark or a notch tick. A plotter that draws a corner twice a unit apart, or steps out to
/// a unit and back, draws one corner, and the short step would read as a cut or a bend in the curve.
inline constexpr double kOnePoint = kJoinTolerance / 4;
/// An end whose last step runs within this of an edge's direction runs alongside it.
inline const Angle kAlongside(10.0);
/// A stroke that leaves a line at this angle or more turns away from it.
inline const Angle kTurning(30.0);

/// A plot whose strokes cross each other more often than this, and more than once for every `kSegmentsPerCrossing`
/// segments, is refused. A marker's grain lines and inner lines cross a few times for each piece, among hundreds of
/// segments, while strokes drawn at random across each other cross about as often as they have segments or far more,
/// and cutting them all apart would take longer than a user waits.
inline constexpr std::size_t kMostCrossings = 10'000;
inline constexpr std::size_t kSegmentsPerCrossing = 4;

// Which strokes at a meeting the outline runs along.

/// A tick that stands square to one pair of ways through a place within this, and to no other pair, shows the outline.
inline const Angle kSquareToOutline(5.0);
/// A line drawn on past a corner lies on the outline's stroke as far as the corner, within this (cm): a seam line is
/// extended by eye, not to the plotter's last step.
inline constexpr double kAlongTheStroke = 0.05;
/// A stretch that keeps this close to its chord is straight (cm): a plotter's rounding, not a curve.
inline constexpr double kStraightWithin = 0.02;
/// A curve is drawn in many short steps, each turning a little: at least `kTurnsOfACurve` turns of at most
/// `kGentleTurn` each way. A corner between straight steps is ruled.
inline constexpr int kTurnsOfACurve = 2;
inline const Angle kGentleTurn(40.0);
/// A turn no larger than this (a sine of a thousandth) is a straight line drawn on, not a curve.
inline const Angle kNoTurn = Angle::ofSine(1e-3);
/// A chord closes the curve that it leaves from when it comes round to where the curve goes within this many links.
inline constexpr int kLinksRoundAChord = 2;
/// How much straighter, in the cosine of the turn, one way on must be than every other to show the outline.
inline constexpr double kClearlyStraighter = 0.3;

// Where lines meet on a piece.

/// A line goes on straight through a place where it turns by no more than this.
inline const Angle kGoesOnStraight(10.0);

} // namespace OrvelSystem::Import
