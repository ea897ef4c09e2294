// Turns a run of digitised points into a chain of graded quadratic curves.
//
// A quadratic curve cannot change its turning, so the run is first cut at its inflexions. A piece
// that one curve cannot follow is broken into sections around its tightest bends, or cut again.
#pragma once

#include "Source/CrbeCreateurs/FittingOptions.h"
#include "Source/CrbeLissage/RunFollowing.h"
#include "Source/Run.h"
#include "garmentry/model/OrvelCurve.h"

#include <memory>
#include <vector>

namespace OrvelSystem::Geometry {

/// Each has end points of its own, at points of the run and with their offsets. The curves never
/// overlap, but they are not in run order, and a stretch of two points between cuts has none.
using FittedCurves = std::vector<std::unique_ptr<OrvelCurve>>;

/// The entry: replaces `curves` by those of the run, graded when there are two sizes or more.
/// Returns whether any piece was long enough to be fitted.
bool Traiter_Points_Inflexion(PointRun run, FittedCurves& curves, std::size_t sizeCount, const FittingOptions& options);

/// The steps of that construction, which call each other and append to one list.
class CurveConstruction
{
public:
    /// `whole` is the run whose pieces are fitted; where it turns at an end, its first point or last is a turn point.
    CurveConstruction(FittedCurves& curves, std::size_t sizeCount, const FittingOptions& options, PointRun whole = {});

    /// Fits each piece at the tolerance for its number of points.
    void fitPieces(const std::vector<PointRun>& pieces);
    /// Fits one piece: with one curve, by local sections, or by cutting it again.
    void Traiter_Liste_Points(PointRun run, double tolerance);
    /// Cuts a piece at its peaks of curvature and changes of turning, or else in the middle.
    void traiterPointsInflexion(PointRun run);
    /// Builds one curve for each section, and cuts again those that have none.
    void Construire_Courbes_Locales(double tolerance, bool selonT, const std::vector<PointRun>& sections);
    /// Bends the straight steps that cutting and sections left where the run's points show a curve, by taking each
    /// into the curve beside it, or into a curve with a straight neighbour, or else along the curve that the points
    /// around it show.
    void bendStraightSteps(PointRun run);

private:
    /// Grades the curve and keeps it, unless it leaves its points or runs out past its ends in some size.
    bool append(std::unique_ptr<OrvelCurve> curve, PointRun run, double tolerance);
    /// Grades the curve; false when it leaves its points or runs out past its ends in some size.
    bool grade(OrvelCurve& curve, PointRun run, double tolerance) const;
    double toleranceFor(PointRun run) const;
    /// The curve of the step from point `step` of the run to the next that `smoothStepControl` gives, in the base size
    /// and in every size; none where some size gives none.
    std::unique_ptr<OrvelCurve> smoothStep(PointRun run, std::size_t step) const;
    /// How far a curve may stray between its points: only within the tolerance where the steps were drawn so.
    Between between() const
    {
        if (m_options.keepToSteps)
            return Between::Steps;
        return m_options.straightWhereNoCurveShows ? Between::CurvedSteps : Between::SmoothCurve;
    }

    /// Which ends of a stretch of the whole run are its corners.
    RunCorners cornersOf(PointRun stretch) const;

    FittedCurves& m_curves;
    std::size_t m_sizeCount;
    FittingOptions m_options;
    PointRun m_whole;
};

} // namespace OrvelSystem::Geometry
