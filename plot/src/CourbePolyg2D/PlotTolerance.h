// The tolerance of the plot import, and the comparisons that allow for it.
#pragma once

namespace OrvelSystem::Import {

/// In centimetres between lengths, a plain number between curve parameters.
inline constexpr double kPlotTolerance = 1e-5;
/// How close a point must be to a vertex to lie on it.
inline constexpr double k_Segment_Epsilon_Contient = kPlotTolerance;

/// a >= b within the plot tolerance.
inline bool Plus_Grand_Ou_Egal_ORVEL(double a, double b)
{
    return a > b - kPlotTolerance;
}

/// a <= b within the plot tolerance.
inline bool Plus_Petit_Ou_Egal_ORVEL(double a, double b)
{
    return a < b + kPlotTolerance;
}

/// a > b beyond the plot tolerance.
inline bool Plus_Grand_ORVEL(double a, double b)
{
    return a > b + kPlotTolerance;
}

} // namespace OrvelSystem::Import
