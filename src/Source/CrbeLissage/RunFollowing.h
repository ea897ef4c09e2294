// Whether a fitted curve keeps to the points it was fitted to. A fit error measures only how near the points lie to
// the curve; a curve may still run on past an end of its run and fold back, or loop out between two points.
#pragma once

#include "Source/CrbeLissage/Distances.h"
#include "Source/Run.h"

#include <limits>
#include <optional>
#include <vector>

namespace OrvelSystem::Geometry {

/// A step between two vertices shorter than this share of the step beside it shows no direction of its own, as where an
/// exporter writes one point twice a few hundredths of a millimetre apart: the seam goes on towards the vertex beyond.
inline constexpr double kShortStepShare = 0.02;

/// A curve that runs on past an end of its chord by more than this, in centimetres, folds back there.
inline constexpr double kLargestRunOut = 0.01;

/// How far the curve from `start` over `control` to `end` runs on past an end of its chord: with c the control
/// point's distance along the chord and L its length, (c - L)^2 / (2c - L) beyond the end, and the same before the
/// start.
double runOut(Point2D start, Point2D control, Point2D end);

/// How far a curve may stray from the polyline through its run's points beyond the fit's own tolerance.
enum class Between {
    /// As far as a smooth curve through the points may bulge from the straight steps between them.
    SmoothCurve,
    /// Not at all: the straight steps are what was drawn.
    Steps,
    /// As a smooth curve may, but only over a step whose neighbours show a curve across it (see smoothStepControl):
    /// a step much longer or shorter than one beside it, one between a corner and a turn the other way, and one from a
    /// corner of the run that is longer than the step beside it (see curvesFromCorner) were drawn straight.
    CurvedSteps,
};

/// Which ends of a run are corners, where the seam leaves the run's end along its first step, as drawn into the corner;
/// at an end that is no corner the seam goes on through it, turning there as its neighbour does.
struct RunCorners {
    bool atStart = false;
    bool atEnd = false;
    /// Every step between two neighbours bows as the spline through the points does, as an exporter draws its design
    /// points, rather than as the arc whose tangents halve the turns at its ends; not a step much longer or shorter
    /// than one beside it.
    bool alongSpline = false;
    /// The points are a curve that the exporter has flattened already, as a validation curve is: a step much longer or
    /// shorter than one beside it marks a stretch that the exporter's curve runs flatter, and keeps off the spline.
    /// Design points lie as the designer set them, and only a step much longer or shorter than both its neighbours
    /// does.
    bool flattened = false;
};

/// How closely a fitted curve must follow what was drawn, as lengths in the file's own unit.
struct FitTolerance {
    /// How far the curve may lie from the polyline through the points, beyond the bulge allowed between them.
    double line = 0.0;
    /// How far a drawn point may lie from the curve. Where only the fit's error bounds the points, as in a run fitted
    /// by least squares, the curve may lie as far from the polyline as its farthest point lies from the curve.
    double points = std::numeric_limits<double>::infinity();
    /// How far the curve may bulge between two neighbouring points.
    Between between = Between::SmoothCurve;
    /// No step's bulge counts for more than this.
    double largestBulge = std::numeric_limits<double>::infinity();
    /// Which ends of the run are corners. Between curved steps, a step from a corner shows a curve only through the
    /// step beside it, and only where it is no longer than that one (see curvesFromCorner).
    RunCorners corners = {};
};

/// The one test that a fitted curve passes in every size, whichever importer fitted it: measured both ways, no drawn
/// point lies farther from the curve than the tolerance allows, and no place of the curve lies farther from the run's
/// polyline than the tolerance, plus between the points the bulge that a smooth curve may have there, and none where
/// the file draws the step straight. Nor does the curve run on past an end of its chord and fold back.
bool keepsToRun(PointRun run, Point2D control, const FitTolerance& tolerance);

/// The most that a smooth curve through the run's points may bulge from one of its straight steps; 0 for a run that
/// goes straight.
double largestBulge(PointRun run);

/// True where the step from point `step` is much longer or shorter than a step beside it. A plotter flattens a curve
/// into steps of much the same length, so there a plotted run marks another stretch, such as a straight line into a
/// corner; an exporter's design points, by contrast, lie far apart where a seam curves gently, so the DXF road asks
/// this only of a curve that the exporter flattened itself.
bool spacingJumpsAt(PointRun run, std::size_t step);

/// True where the step from point `step` is much longer or shorter than both of its neighbours, as spacingJumpsAt
/// judges each; false at an end of the run.
bool spacingJumpsBothSides(PointRun run, std::size_t step);

/// Whether the step from point `step`, where it leaves a corner at an end of the run, may bow as the curve beside it
/// does: only where it is no longer than the step beside it. A curve flattened into steps ends at a corner with a step
/// as long as the others or shorter, since the chord of a curve bows as the square of its length and a longer one
/// would stray farther from the curve than its neighbours; a longer step from a corner was drawn straight into it, as
/// a hem or a centre line leaves the corner before the seam starts to curve. True for every step that leaves no corner.
bool curvesFromCorner(PointRun run, std::size_t step, RunCorners corners);

/// How far the straight step from point `step` to the next lies from a smooth curve through the run: the sagitta of
/// the arc whose tangents at the step's ends halve the run's turns there. An end of the run takes its neighbour's turn.
/// The neighbouring points alone tell a curved step from a straight one, whatever its length: where the run goes on
/// straight past an end of the step, the arc is as flat as the step.
/// A step that ends at a corner of the run bows as the spline through the points that leaves the corner along the step.
double stepSagitta(PointRun run, std::size_t step, RunCorners corners = {});

/// The control point of the arc that `stepSagitta` measures: the curve over the step from point `step` to the next
/// that leaves and meets its ends along the directions that halve the run's turns there, as a smooth curve through
/// the points would. Nothing where the step is straight, where the run turns so steeply at an end
/// of the step that it has a corner there, or where it turns one way at one end of the step and the other way
/// at the other, since one quadratic cannot follow that.
/// A step that ends at a corner takes the quadratic nearest to the spline that leaves the corner along the step.
std::optional<Point2D> smoothStepControl(PointRun run, std::size_t step, RunCorners corners = {});

/// The quadratic over the step from point `step` of a run of design points to the next, nearest to the curve that an
/// exporter draws through them: in the step's own frame, the cubic whose slopes at its ends are those of the seam
/// there. At an inner point of the run, a curve point, the seam halves the run's turn; at an end it leaves along the
/// step, as at a corner or a plain point, where its direction breaks. A caller includes the vertex beyond an end
/// through which the seam goes on smoothly. Nothing for a step without length or a run of two points.
std::optional<Point2D> designStepControl(PointRun run, std::size_t step);

/// How far the exporter's curve over the step from point `step` of a run of design points to the next, the one that
/// designStepControl follows, lies from another curve at its farthest; `toCurve` measures from a place to that curve.
/// Nothing for a step without length or a run of two points.
double designStepMiss(PointRun run, std::size_t step, const ExactDistance& toCurve);

struct GradedControl {
    Point2D control;
    std::vector<Point2D> offsets; ///< one for each size
};

/// `smoothStepControl` in the base size, and how far it moves in each of `sizeCount` sizes as the run lies there;
/// nothing where some size gives none, so that the step is bent in every size or in none.
std::optional<GradedControl> smoothStepInEverySize(PointRun run, std::size_t step, std::size_t sizeCount,
                                                   RunCorners corners = {});

/// The farthest that an inner point of the run lies from the curve over its ends.
double largestMiss(PointRun run, Point2D control);

/// A run whose fit leaves a straight step takes the curve over the run instead, when that curve keeps to the run and
/// misses none of its points by the tolerance, nor by as much as the step misses the curve that its points show.
bool bendsBetterThanStep(PointRun run, Point2D control, double tolerance, double sagitta,
                         Between between = Between::SmoothCurve, RunCorners corners = {});

} // namespace OrvelSystem::Geometry
