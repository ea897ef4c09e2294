// Lists of sections: stretches of one run, three points or more each, that get a curve of their own.
#pragma once

#include "Source/CrbeCreateurs/IndexLists.h"
#include "Source/Run.h"

#include <vector>

namespace OrvelSystem::Geometry {

using Sections = std::vector<PointRun>;

/// Whether there is a point between the two for a curve to follow.
constexpr bool isLongEnough(int first, int last)
{
    return last > first + 1;
}

/// Appends the stretch from `first` to `last` and returns true, unless it is too short. With `check` it is also
/// refused when it starts or ends where a section does, or shares more than an end point with one.
bool Ajouter_Sous_Section(PointRun run, int first, int last, Sections& sections, bool check);

/// The pieces between the cuts, which share their end points. Pieces of two points are left out.
Sections Couper_Selon_Points_Inflexion(PointRun run, const Indices& cuts);

/// Adds a section for each stretch of points that are not covered, closed by the covered points on either side.
/// Returns the first and last index of each section added.
Indices Traiter_Sections_Restantes(PointRun run, const std::vector<bool>& covered, Sections& sections);

/// Whether a point of some section lies at p.
bool Point_Max_Courbure_Deja_Compris(Point2D p, const Sections& sections);

} // namespace OrvelSystem::Geometry
