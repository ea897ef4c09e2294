/*
 * Looks, around each peak of curvature, for the stretch of the run that one curve follows best.
 * Starts before the peak are paired with ends after it, each pair is fitted and scored, and the
 * winner is claimed as a section. Peaks are handled in the order given, and the stretch claimed
 * for one limits the ends open to the next. Stretches left over are handed on after the last peak.
 * The sections go into the caller's list, and the bounds are returned.
 */
#include "Source/CrbeCreateurs/LocalSections.h"

#include "Source/CrbeLissage/Lissage.h"

#include <limits>

namespace OrvelSystem::Geometry {
namespace {

/// What makes a point a possible end of a section.
enum class EndKind { RatioLow = 0, RatioHigh = 1, Intersection = 2, Inflexion = 3, SlopeChange = 4 };

struct SectionEnd {
    int index;
    EndKind kind;
};

struct SectionEnds {
    std::vector<SectionEnd> starts;
    std::vector<SectionEnd> ends;
};

/// One section that is tried for a peak of curvature.
struct InfoTestCourbe {
    int Indice_Debut;
    EndKind Type_Debut;
    int Indice_Fin;
    EndKind Type_Fin;
    int Indice_Max_Courbure;
    bool Selon_t = true;
    double Erreur = std::numeric_limits<double>::max();
};

class SectionSearch
{
public:
    SectionSearch(PointRun run, const InfoPoints& infos, const Indices& intersections, double tolerance,
                  Sections& sections)
        : m_run(run), m_length(Longueur_Du_Chemin(run)), m_tolerance(tolerance),
          m_ratios(Calculer_Ratios_Distances(infos)), m_intersections(intersections),
          m_inflexions(Contient_Points_Inflexion(infos)), m_slopeChanges(slopeChanges(infos)), m_covered(run.size()),
          m_sections(sections)
    {}

    Indices search(const Indices& peaks)
    {
        for (const int peak : peaks) {
            std::vector<InfoTestCourbe> candidates = Fabriquer_Sous_Listes_Tests(peak);
            if (candidates.empty())
                fallBack(peak);
            else
                chooseAmong(candidates);
        }
        // The flag tells what the latest claim left over. It stays false when no peak claimed
        // anything, and a fallback claim of the whole run clears it.
        if (m_stretchesRemain) {
            const Indices rest = Traiter_Sections_Restantes(m_run, m_covered, m_sections);
            m_added.insert(m_added.end(), rest.begin(), rest.end());
        }
        return m_added;
    }

private:
    /// Inside a chosen section nothing may start or end; on its bounds it may.
    std::vector<SectionEnd> usable(std::vector<SectionEnd> ends) const
    {
        // The missing index must be tested first, because -1 cannot index m_covered. Once 3-7 is
        // claimed, 5 is removed but 3 and 7 stay, so that neighbouring sections can share a point.
        std::erase_if(ends, [this](SectionEnd end) {
            return end.index == kNoIndex || (m_covered[end.index] && !Contient(m_bounds, end.index));
        });
        return ends;
    }

    std::vector<SectionEnd> Trouver_Debuts_Avant(int peak) const
    {
        return usable({{Trouver_Indice_Inf(m_ratios.lows, peak), EndKind::RatioLow},
                       {Trouver_Indice_Inf(m_intersections, peak), EndKind::Intersection},
                       {Trouver_Indice_Inf(m_inflexions, peak), EndKind::Inflexion},
                       {Trouver_Indice_Inf(m_slopeChanges, peak), EndKind::SlopeChange}});
    }

    std::vector<SectionEnd> Trouver_Fins_Apres(int peak) const
    {
        return usable({{Trouver_Indice_Sup(m_ratios.highs, peak), EndKind::RatioHigh},
                       {Trouver_Indice_Sup(m_intersections, peak), EndKind::Intersection},
                       {Trouver_Indice_Sup(m_inflexions, peak), EndKind::Inflexion},
                       {Trouver_Indice_Sup(m_slopeChanges, peak), EndKind::SlopeChange}});
    }

    SectionEnds Trouver_Candidats_Extremites(int peak) const
    {
        return {Trouver_Debuts_Avant(peak), Trouver_Fins_Apres(peak)};
    }

    std::vector<InfoTestCourbe> Fabriquer_Sous_Listes_Tests(int peak) const
    {
        const SectionEnds possible = Trouver_Candidats_Extremites(peak);
        std::vector<InfoTestCourbe> candidates;
        // Up to four starts and four ends make at most sixteen pairs. If either side is empty
        // there are none, which sends the peak to fallBack.
        for (const SectionEnd start : possible.starts) {
            for (const SectionEnd end : possible.ends)
                candidates.push_back({start.index, start.kind, end.index, end.kind, peak});
        }
        return candidates;
    }

    /// Long sections score high, but one that is all but the whole run, which has just failed, scores half.
    double fitAndScore(InfoTestCourbe& candidate) const
    {
        const PointRun section = stretchOf(m_run, candidate.Indice_Debut, candidate.Indice_Fin);
        const double length = Longueur_Du_Chemin(section);
        const Fit fit = Lissage::bestOfBoth(section, {.length = length, .tolerance = m_tolerance});
        candidate.Erreur = fit.error;
        candidate.Selon_t = fit.selonT;
        // The negated comparison gives a NaN error a score of 0 as well, and chooseAmong never
        // picks a score of 0.
        if (!(candidate.Erreur <= m_tolerance * m_tolerance))
            return 0.0;
        const double share = length / m_length;
        // In a run of 12 points, sections of 11 or 12 weigh 1 and shorter ones 2. With an error
        // near 0, half the length scores 2 * e^0.25 = 2.57, a share of 0.8 scores 2 * e^0.64 =
        // 3.79, and the whole run scores e = 2.72.
        const double weight = m_run.size() - section.size() < 2 ? 1.0 : 2.0;
        return weight * std::exp(share * share) / std::exp(candidate.Erreur);
    }

    void chooseAmong(std::vector<InfoTestCourbe>& candidates)
    {
        const InfoTestCourbe* best = nullptr;
        double bestScore = 0.0;
        for (InfoTestCourbe& candidate : candidates) {
            const double score = fitAndScore(candidate);
            // Two kinds of end may name the same point and so give the same section twice; the
            // strict comparison keeps the first of equal scores.
            if (score > bestScore) {
                bestScore = score;
                best = &candidate;
            }
        }
        // A peak whose candidates all miss the tolerance claims nothing; fallBack is only for
        // peaks that had no candidates.
        if (best) {
            take(best->Indice_Debut, best->Indice_Fin);
            m_stretchesRemain = true;
        }
    }

    /// A peak without candidates gets the whole run, or else the stretch from the bound before it.
    void fallBack(int peak)
    {
        int first = 0;
        int last = lastIndex(m_run);
        if (!m_sections.empty()) {
            first = Trouver_Indice_Inf(m_bounds, peak);
            last = Trouver_Indice_Sup(m_ratios.highs, peak);
            // With sections already found, the peak is passed over if it lacks a bound before it
            // or a high ratio after it, or if a section already holds it. The index test also
            // keeps -1 from reaching take.
            if (first == kNoIndex || last == kNoIndex || Point_Max_Courbure_Deja_Compris(*m_run[peak], m_sections))
                return;
        }
        take(first, last);
        m_stretchesRemain = first != 0 || last != lastIndex(m_run);
    }

    /// The stretch counts as covered even when its section is refused.
    void take(int first, int last)
    {
        if (Ajouter_Sous_Section(m_run, first, last, m_sections, true))
            m_added.insert(m_added.end(), {first, last});
        // m_bounds records each claim, so that later sections may meet it, while m_added takes the
        // bounds only of sections that were accepted, for the caller.
        m_bounds.insert(m_bounds.end(), {first, last});
        // The last point is included, hence the + 1: claiming 3-7 marks five points.
        std::fill(m_covered.begin() + first, m_covered.begin() + last + 1, true);
    }

    PointRun m_run;
    double m_length;
    double m_tolerance;
    RatioExtremes m_ratios;
    // Held by reference, as is the list of sections, so both must outlive the search.
    const Indices& m_intersections;
    Indices m_inflexions;
    Indices m_slopeChanges;

    std::vector<bool> m_covered;
    Indices m_bounds;
    Indices m_added;
    bool m_stretchesRemain = false;
    Sections& m_sections;
};

} // namespace

Indices Trouver_Sections_Locales(PointRun run, const InfoPoints& infos, const Indices& intersections, double tolerance,
                                 Sections& sections)
{
    const Indices peaks = curvaturePeaks(infos);
    // Without peaks the sections stay as they were and no bounds are returned.
    if (peaks.empty())
        return {};
    return SectionSearch(run, infos, intersections, tolerance, sections).search(peaks);
}

} // namespace OrvelSystem::Geometry
