// The ways in which the importers differ when they turn a run of points into curves.
#pragma once

namespace OrvelSystem::Geometry {

/// Where a run is cut before anything is fitted.
enum class FirstCut {
    /// Where the turning changes between chords longer than 1.0, at the earlier point.
    LongChordInflexions,
    /// Where the turning changes, at the later point, and at the peaks of curvature.
    InflexionsAndPeaks,
    /// Where the turning changes or the spacing jumps: only where the drawing itself changes, however it lies.
    InflexionsAndBreaks,
};

/// What is done when two points of a run fall together in one size.
enum class RepeatsInSize { Dropped, Kept, ZeroOffset };

struct FittingOptions {
    double tolerance = 0.01;
    double longRunTolerance = 0.01; ///< for a piece of eleven points or more
    FirstCut firstCut = FirstCut::LongChordInflexions;
    bool fillGaps = false; ///< also fit the stretches that lie between local sections
    RepeatsInSize repeatsInSize = RepeatsInSize::Kept;
    /// The straight steps between the points are what was drawn: a curve keeps to them within the tolerance, and
    /// a step that the fit leaves straight stays so.
    bool keepToSteps = false;
    /// A curve bulges from a step only where the steps on both sides of it show a curve across it; elsewhere the step
    /// was drawn straight, as a long step among short ones, or one from a corner, is.
    bool straightWhereNoCurveShows = false;
};

inline constexpr FittingOptions kDxfFitting{.longRunTolerance = 0.005,
                                            .firstCut = FirstCut::LongChordInflexions,
                                            .fillGaps = true,
                                            .repeatsInSize = RepeatsInSize::Dropped};

inline constexpr FittingOptions kPlotFitting{.firstCut = FirstCut::InflexionsAndPeaks,
                                             .repeatsInSize = RepeatsInSize::Kept};

/// A line that a pen plotted on a piece is what the pen drew, and nothing asks for it to be smoother.
inline constexpr FittingOptions kPlottedLineFitting = [] {
    FittingOptions options = kPlotFitting;
    options.keepToSteps = true;
    return options;
}();

inline constexpr FittingOptions kConverterFitting{.firstCut = FirstCut::InflexionsAndBreaks,
                                                  .repeatsInSize = RepeatsInSize::ZeroOffset};

} // namespace OrvelSystem::Geometry
