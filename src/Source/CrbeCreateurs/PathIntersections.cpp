/*
 * Samples one curve from the run's ends and the given control point, finds where the run crosses
 * it, and cuts the run there. The indices are then read back from the ends of the resulting parts,
 * so both results describe the same cuts.
 */
#include "Source/CrbeCreateurs/PathIntersections.h"

#include "Source/CrbeCreateurs/Sections.h"
#include "Source/CrbeLissage/SampledCurve.h"

namespace OrvelSystem::Geometry {
namespace {

// Five points have a last index of 4, so the middle cut at 2 leaves 0-2 and 2-4, three points
// each. Four points could not give two such halves.
constexpr std::size_t kFewestToDivide = 5;

/// For each inner chord of the curve that the run crosses, the run point nearest to the crossing.
Indices findCrossings(PointRun run, const SampledCurve::Samples& samples)
{
    Indices crossings;
    for (int k = 1; k < SampledCurve::kSegments - 1; ++k) {
        Point hit;
        if (!Intersection_Composante(run, samples[k], samples[k + 1], hit))
            continue;
        const int before = Indice_Vecteur_Debut(samples[k], run);
        const int after = Indice_Vecteur_Debut(samples[k + 1], run);
        crossings.push_back(Distance(*run[before], hit) < Distance(*run[after], hit) ? before : after);
    }
    return crossings;
}

} // namespace

Indices Collecter_Intersections(PointRun run, Point2D control)
{
    if (run.size() < kFewestToDivide)
        return {};
    return Recuperer_Indices(run, Diviser_Chemin_Intersection(run, control));
}

std::vector<PointRun> Diviser_Chemin_Intersection(PointRun run, Point2D control)
{
    const SampledCurve reference(*run.front(), control, *run.back());
    Indices cuts;
    // A crossing too near the last cut or the run's end, or behind that cut, is dropped. With a
    // last index of 8, crossings 1, 3, 4 and 7 leave only 3.
    for (const int crossing : findCrossings(run, reference.samples())) {
        if (isLongEnough(cuts.empty() ? 0 : cuts.back(), crossing) && isLongEnough(crossing, lastIndex(run)))
            cuts.push_back(crossing);
    }
    if (cuts.empty())
        cuts.push_back(lastIndex(run) / 2);
    return Couper_Selon_Points_Inflexion(run, cuts);
}

Indices Recuperer_Indices(PointRun run, const std::vector<PointRun>& parts)
{
    Indices indices;
    for (const PointRun part : parts) {
        for (const Point* end : {part.front(), part.back()}) {
            const int index = AvoirIndex(run, *end);
            if (!Contient(indices, index))
                indices.push_back(index);
        }
    }
    return indices;
}

} // namespace OrvelSystem::Geometry
