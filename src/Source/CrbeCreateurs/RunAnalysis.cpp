#include "Source/CrbeCreateurs/RunAnalysis.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace OrvelSystem::Geometry {
namespace {

/// Between shorter chords a change of turning is digitising noise.
constexpr double kLongChord = 1.0;
constexpr double kSpacingBreak = 25.0;
constexpr double kSharpShrink = 0.5;
constexpr double kReversal = -180.0;

int countOf(const InfoPoints& infos)
{
    return static_cast<int>(infos.size());
}

template <typename Test>
Indices indicesWhere(int first, int last, const Test& test)
{
    Indices found;
    for (int i = first; i <= last; ++i) {
        if (test(i))
            found.push_back(i);
    }
    return found;
}

/// The tip of a line that goes out and comes straight back has no chord between its neighbours.
InfoPoint describeSpike(const Point& tip, const Point& base)
{
    InfoPoint info(&tip, &base, nullptr);
    info.Angle_Suivant = InfoPoint(&tip, nullptr, &base).Angle_Suivant;
    info.Angle_Virage = info.Angle_Virage_Normalise = kReversal;
    info.Distance_Suivant = info.Distance_Corde = info.Distance_Precedent;
    info.Ratio_Distances = 1.0;
    return info;
}

double shorterChord(const InfoPoint& info)
{
    return std::min(info.Distance_Suivant, info.Distance_Precedent);
}

bool turningChangesAfter(const InfoPoints& infos, int i)
{
    return infos[i].Angle_Virage * infos[i + 1].Angle_Virage < 0.0;
}

bool isLongChordInflexion(const InfoPoints& infos, int i)
{
    return turningChangesAfter(infos, i) && shorterChord(infos[i]) > kLongChord;
}

bool isInflexionOrBreak(const InfoPoints& infos, int i)
{
    const double longerChord = std::max(infos[i].Distance_Suivant, infos[i].Distance_Precedent);
    return turningChangesAfter(infos, i) || longerChord > kSpacingBreak * shorterChord(infos[i]);
}

bool isCurvaturePeak(const InfoPoints& infos, int i)
{
    return infos[i].Courbure > infos[i - 1].Courbure && infos[i].Courbure > infos[i + 1].Courbure;
}

/// The first of every stretch of consecutive inflexions.
Indices longChordInflexions(const InfoPoints& infos)
{
    return indicesWhere(1, countOf(infos) - 3,
                        [&](int i) { return isLongChordInflexion(infos, i) && !isLongChordInflexion(infos, i - 1); });
}

/// Changes of turning, and peaks at least `peakMargin` points from the ends; never two cuts side by side.
Indices spacedCuts(const InfoPoints& infos, int peakMargin)
{
    const int last = countOf(infos) - 1;
    Indices cuts;
    for (int i = 1; i < last; ++i) {
        const bool peak = i >= peakMargin && i <= last - peakMargin && isCurvaturePeak(infos, i);
        if ((peak || turningChangesAfter(infos, i - 1)) && (cuts.empty() || i > cuts.back() + 1))
            cuts.push_back(i);
    }
    return cuts;
}

/// The point before each place where the run starts or stops rising, and elsewhere the points that pass the test.
Indices directionChangesOr(const InfoPoints& infos, bool (*test)(const InfoPoints&, int))
{
    const auto rises = [&](int i) { return infos[i].Angle_Suivant * infos[i].Angle_Precedent < 0.0; };
    Indices found;
    for (int i = 0; i <= countOf(infos) - 3; ++i) {
        if (i > 0 && rises(i) != rises(i - 1))
            found.push_back(i - 1);
        else if (test(infos, i))
            found.push_back(i);
    }
    return found;
}

/// Where a spacing ratio (0 at the ends) falls sharply, and where it rises most.
RatioExtremes extremesOf(const std::vector<double>& ratios)
{
    const int last = static_cast<int>(ratios.size()) - 1;
    const auto ratio = [&](int i) { return ratios[i]; };
    double largest = std::numeric_limits<double>::lowest();
    double sum = 0.0;
    double sumOfSquares = 0.0;
    for (int i = 1; i < last; ++i) {
        largest = std::max(largest, ratio(i));
        sum += ratio(i);
        sumOfSquares += ratio(i) * ratio(i);
    }
    const double innerCount = std::max(last - 1, 1);
    const double mean = sum / innerCount;
    const double meanPlusVariance = mean + (sumOfSquares / innerCount - mean * mean);

    const auto isLow = [&](int i) {
        return i == 0 || i == last || ratio(i) < std::min({kSharpShrink, ratio(i - 1), ratio(i + 1)});
    };
    const auto isHigh = [&](int i) {
        return ratio(i) == largest || ratio(i) > std::max({meanPlusVariance, ratio(i - 1), ratio(i + 1)});
    };
    return {indicesWhere(0, last, isLow), indicesWhere(1, last - 1, isHigh)};
}

} // namespace

InfoPoints Calculer_Valeurs(PointRun run)
{
    InfoPoints infos(std::max<std::size_t>(run.size(), 2));
    for (int i = 1; i < lastIndex(run); ++i) {
        const bool spike = run[i - 1]->position() == run[i + 1]->position();
        infos[i] = spike ? describeSpike(*run[i], *run[i - 1]) : InfoPoint(run[i], run[i - 1], run[i + 1]);
    }
    return infos;
}

Indices Contient_Points_Inflexion_test(const InfoPoints& infos, FirstCut rule)
{
    switch (rule) {
    case FirstCut::LongChordInflexions:
        return longChordInflexions(infos);
    case FirstCut::InflexionsAndPeaks:
        return spacedCuts(infos, 2);
    case FirstCut::InflexionsAndBreaks:
        return indicesWhere(0, countOf(infos) - 3, [&](int i) { return isInflexionOrBreak(infos, i); });
    }
    return {};
}

Indices Contient_Points_Inflexion(const InfoPoints& infos)
{
    return directionChangesOr(infos, isLongChordInflexion);
}

Indices peaksAndTurningChanges(const InfoPoints& infos)
{
    return spacedCuts(infos, 1);
}

Indices curvaturePeaks(const InfoPoints& infos)
{
    return indicesWhere(1, countOf(infos) - 2, [&](int i) { return isCurvaturePeak(infos, i); });
}

Indices slopeChanges(const InfoPoints& infos)
{
    return indicesWhere(0, countOf(infos) - 2,
                        [&](int i) { return infos[i].Pente_Precedent * infos[i + 1].Pente_Precedent < 0.0; });
}

RatioExtremes Calculer_Ratios_Distances(const InfoPoints& infos)
{
    const int last = countOf(infos) - 1;
    std::vector<double> ratios(infos.size(), 0.0);
    std::vector<double> inverses(infos.size(), 0.0);
    for (int i = 1; i < last; ++i) {
        ratios[i] = infos[i].Ratio_Distances;
        inverses[i] = ratios[i] > 0.0 ? 1.0 / ratios[i] : 0.0;
    }
    // A place where the spacing shrinks walking one way is one where it grows walking the other: each kind is found
    // by both tests, so that the run's direction changes nothing.
    const RatioExtremes forwards = extremesOf(ratios);
    const RatioExtremes backwards = extremesOf(inverses);
    const auto both = [](Indices some, const Indices& others) {
        some.insert(some.end(), others.begin(), others.end());
        std::ranges::sort(some);
        const auto [first, end] = std::ranges::unique(some);
        some.erase(first, end);
        return some;
    };
    // The run's ends are among the starts, not the ends.
    Indices shrinksBackwards = backwards.lows;
    std::erase_if(shrinksBackwards, [last](int i) { return i == 0 || i == last; });
    return {both(forwards.lows, backwards.highs), both(forwards.highs, shrinksBackwards)};
}

} // namespace OrvelSystem::Geometry
