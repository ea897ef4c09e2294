#include "Source/CrbeCreateurs/CurveConstruction.h"

#include "Source/CrbeCreateurs/CurveBuilding.h"
#include "Source/CrbeCreateurs/CurveGrading.h"
#include "Source/CrbeCreateurs/LocalSections.h"
#include "Source/CrbeCreateurs/PathIntersections.h"
#include "Source/CrbeLissage/RunFollowing.h"

namespace OrvelSystem::Geometry {
namespace {

constexpr std::size_t kLongRun = 11;

bool canBeCut(PointRun run)
{
    return run.size() > 3;
}

/// A point that repeats the one before has no direction. The run keeps its own two ends, for their offsets.
std::vector<Point*> withoutRepeats(PointRun run)
{
    std::vector<Point*> distinct;
    distinct.reserve(run.size());
    for (Point* point : run) {
        if (distinct.empty() || !isSamePos(*point, *distinct.back(), kEpsilon))
            distinct.push_back(point);
    }
    if (distinct.size() > 1)
        distinct.back() = run.back();
    return distinct;
}

/// Adds the stretches between the sections found and after the last; not the one before the first.
void fillGaps(PointRun run, Indices bounds, Sections& sections)
{
    std::ranges::sort(bounds);
    bounds.push_back(lastIndex(run));
    for (std::size_t i = 2; i < bounds.size(); ++i)
        Ajouter_Sous_Section(run, bounds[i - 1], bounds[i], sections, true);
}

} // namespace

bool Traiter_Points_Inflexion(PointRun run, FittedCurves& curves, std::size_t sizeCount, const FittingOptions& options)
{
    curves.clear();
    const std::vector<Point*> distinct = withoutRepeats(run);
    if (distinct.size() < 2)
        return false;
    const Indices cuts = Contient_Points_Inflexion_test(Calculer_Valeurs(distinct), options.firstCut);
    const Sections pieces = cuts.empty() ? Sections(1, distinct) : Couper_Selon_Points_Inflexion(distinct, cuts);
    CurveConstruction(curves, sizeCount, options).fitPieces(pieces);
    return !pieces.empty();
}

CurveConstruction::CurveConstruction(FittedCurves& curves, std::size_t sizeCount, const FittingOptions& options)
    : m_curves(curves), m_sizeCount(sizeCount), m_options(options)
{}

void CurveConstruction::fitPieces(const std::vector<PointRun>& pieces)
{
    for (const PointRun piece : pieces)
        Traiter_Liste_Points(piece, piece.size() < kLongRun ? m_options.tolerance : m_options.longRunTolerance);
}

void CurveConstruction::Traiter_Liste_Points(PointRun run, double tolerance)
{
    const Fit fit = Faire_Fits(run, tolerance);
    // Where the curve keeps to its points, one whose apex lies beyond them follows them too.
    if (fit.error <= tolerance * tolerance && keepsToRun(run, fit.control, tolerance)) {
        auto curve = Construire_La_Courbe1(run, fit.control);
        if (!curve || append(std::move(curve), run, tolerance))
            return;
    }

    Sections sections;
    Indices bounds = Trouver_Sections_Locales(run, Calculer_Valeurs(run), Collecter_Intersections(run, fit.control),
                                              tolerance, sections);
    if (sections.empty() && canBeCut(run)) {
        traiterPointsInflexion(run);
        return;
    }
    if (m_options.fillGaps)
        fillGaps(run, std::move(bounds), sections);
    Construire_Courbes_Locales(tolerance, fit.selonT, sections);
}

void CurveConstruction::traiterPointsInflexion(PointRun run)
{
    Indices cuts = peaksAndTurningChanges(Calculer_Valeurs(run));
    if (cuts.empty())
        cuts.push_back(static_cast<int>(run.size() / 2));
    fitPieces(Couper_Selon_Points_Inflexion(run, cuts));
}

void CurveConstruction::Construire_Courbes_Locales(double tolerance, bool selonT, const std::vector<PointRun>& sections)
{
    for (const PointRun section : sections) {
        auto curve = Construire_Une_Courbe(tolerance, section, selonT);
        if (curve && append(std::move(curve), section, tolerance))
            continue;
        if (canBeCut(section))
            traiterPointsInflexion(section);
    }
}

bool CurveConstruction::append(std::unique_ptr<OrvelCurve> curve, PointRun run, double tolerance)
{
    if (m_sizeCount >= 2) {
        Grader_Cette_Courbe(run, curve.get(), tolerance, m_sizeCount, m_options.repeatsInSize);
        if (!keepsToRunInEverySize(run, *curve, tolerance, m_options.repeatsInSize))
            return false;
    }
    m_curves.push_back(std::move(curve));
    return true;
}

} // namespace OrvelSystem::Geometry
