// Finds, in a run that one curve cannot follow, the sections around its tightest bends that one curve can.
#pragma once

#include "Source/CrbeCreateurs/RunAnalysis.h"
#include "Source/CrbeCreateurs/Sections.h"

namespace OrvelSystem::Geometry {

/// Appends the sections, and returns the first and last index of each in the order added. `intersections` are
/// those of Collecter_Intersections.
Indices Trouver_Sections_Locales(PointRun run, const InfoPoints& infos, const Indices& intersections, double tolerance,
                                 Sections& sections);

} // namespace OrvelSystem::Geometry
