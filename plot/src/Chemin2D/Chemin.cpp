/*
 * Keeps, for one plotted stroke, the places where nodes lie on it, and finds the one at a given
 * parameter or the next one in either direction. The path only points at its references, which
 * their nodes own, so a reference must be withdrawn here before its node destroys it. The
 * references recorded through Ajouter_Reference all differ in parameter, and the search for
 * neighbours builds on that.
 */
#include "Chemin2D/Chemin.h"

#include "Chemin2D/PointChemin.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace OrvelSystem::Import {

namespace {

bool isUniformParameter(double t)
{
    return t >= 0 && t <= 1;
}

/// The first reference that comes after `t` in the given order of parameters.
template <typename Order>
CheminReference* nextReference(const std::vector<CheminReference*>& references, double t, Order precedes)
{
    // The list is in order of arrival, not of parameter, so it is searched whole. With references
    // at 0, 0.4 and 1 and `t` at 0.4, `std::greater` gives the one at 0 and `std::less` the one at
    // 1. Both orders are strict, which leaves out the reference at `t` itself.
    CheminReference* next = nullptr;
    for (CheminReference* candidate : references) {
        if (precedes(t, candidate->Parametre) && (!next || precedes(candidate->Parametre, next->Parametre)))
            next = candidate;
    }
    return next;
}

} // namespace

CheminReference::CheminReference(Import::Chemin* path, PointChemin* node, double parameter)
    : Chemin(path), Point_Chemin(node), Parametre(parameter)
{
    ORVEL_REQUIRE(path && node && isUniformParameter(parameter));
}

void CheminReference::Set_Point(PointChemin* node)
{
    ORVEL_REQUIRE(node);
    Point_Chemin = node;
}

Chemin::Chemin(const PlotPath* stroke, int number) : Plot_Path(stroke), Numero(number)
{
    ORVEL_REQUIRE(stroke && number >= 0 && stroke->Nb_Points() > 1);
    // Every path is referred to at both its ends at least.
    References.reserve(2);
}

bool Chemin::Ajouter_Reference(CheminReference* reference)
{
    ORVEL_REQUIRE(reference);
    // A second reference within `kEpsilon` of a recorded one is refused, or the two would become
    // neighbours on a stretch of almost no length.
    if (reference->Chemin != this || Reference_Correspondante(reference->Parametre))
        return false;
    References.insert(References.begin(), reference);
    return true;
}

void Chemin::Retirer_Reference(const CheminReference* reference)
{
    if (const auto found = std::ranges::find(References, reference); found != References.end())
        References.erase(found);
}

CheminReference* Chemin::Reference_Correspondante(double t) const
{
    ORVEL_REQUIRE(isUniformParameter(t));
    for (CheminReference* reference : References) {
        if (std::abs(reference->Parametre - t) <= kEpsilon)
            return reference;
    }
    return nullptr;
}

PointChemin* Chemin::Point_Correspondant(Point2D position, double t) const
{
    ORVEL_REQUIRE(isUniformParameter(t));
    // A node at the position wins even when its parameter is far from `t`.
    for (const CheminReference* reference : References) {
        if (reference->Point_Chemin->equals(position))
            return reference->Point_Chemin;
    }
    const CheminReference* atParameter = Reference_Correspondante(t);
    return atParameter ? atParameter->Point_Chemin : nullptr;
}

CheminReference* Chemin::Avoir_Voisin_0(const CheminReference* reference) const
{
    ORVEL_REQUIRE(reference && reference->Chemin == this);
    return nextReference(References, reference->Parametre, std::greater());
}

CheminReference* Chemin::Avoir_Voisin_1(const CheminReference* reference) const
{
    ORVEL_REQUIRE(reference);
    return nextReference(References, reference->Parametre, std::less());
}

} // namespace OrvelSystem::Import
