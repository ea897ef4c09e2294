/*
 * Keeps sections as views of the run, so that two of them can be compared by address. Cutting and
 * the filling of gaps both add through one function that applies the minimum length; here only the
 * filling has it compare with the sections already listed.
 */
#include "Source/CrbeCreateurs/Sections.h"

#include "Source/Errors.h"

namespace OrvelSystem::Geometry {
namespace {

/// Both are views of one run, so their places in it can be compared.
bool overlap(PointRun a, PointRun b)
{
    // Strict on both sides: 0-3 and 3-6 share only point 3 and do not overlap, while 0-4 and 3-6
    // do.
    return &a.front() < &b.back() && &b.front() < &a.back();
}

bool conflict(PointRun a, PointRun b)
{
    // Two curves over the same points would make the outline double back.
    return isSamePos(*a.front(), *b.front()) || isSamePos(*a.back(), *b.back()) || overlap(a, b);
}

} // namespace

bool Ajouter_Sous_Section(PointRun run, int first, int last, Sections& sections, bool check)
{
    if (!isLongEnough(first, last))
        return false;
    ORVEL_REQUIRE(first >= 0 && last <= lastIndex(run));
    const PointRun section = stretchOf(run, first, last);
    if (check && std::ranges::any_of(sections, [section](PointRun other) { return conflict(section, other); }))
        return false;
    sections.push_back(section);
    return true;
}

Sections Couper_Selon_Points_Inflexion(PointRun run, const Indices& cuts)
{
    Sections pieces;
    int first = 0;
    // Cuts must ascend. `first` moves on even when a piece is too short: cuts 1 and 4 drop 0-1 and
    // keep 1-4.
    for (const int cut : cuts) {
        Ajouter_Sous_Section(run, first, cut, pieces, false);
        first = cut;
    }
    Ajouter_Sous_Section(run, first, lastIndex(run), pieces, false);
    return pieces;
}

Indices Traiter_Sections_Restantes(PointRun run, const std::vector<bool>& covered, Sections& sections)
{
    Indices added;
    const int end = lastIndex(run);
    for (int k = 0; k <= end; ++k) {
        if (covered[k])
            continue;
        // With only points 2 and 3 uncovered, `first` is 1 and the scan stops at 4, which gives
        // section 1-4.
        const int first = std::max(k - 1, 0);
        while (k < end && !covered[k])
            ++k;
        if (Ajouter_Sous_Section(run, first, k, sections, true))
            added.insert(added.end(), {first, k});
    }
    return added;
}

bool Point_Max_Courbure_Deja_Compris(Point2D p, const Sections& sections)
{
    return std::ranges::any_of(sections, [p](PointRun section) { return findSamePointFromList(section, p); });
}

} // namespace OrvelSystem::Geometry
