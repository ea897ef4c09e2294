#pragma once

#include "PlotFileRead/PlotPath.h"

namespace OrvelSystem::Import {

/// A stroke that runs along a border drawn around the plot, and the stretch of the border that it covers.
struct PlotAnalyseCadre {
    /// Locates the stroke on the border; the stretch is given in the border's own direction.
    static PlotAnalyseCadre Nouveau_Path_Cadre(const PlotPath* stroke, const CourbePolyg& border);

    const PlotPath* path = nullptr;
    double t0 = 0;
    double t1 = 0;
};

} // namespace OrvelSystem::Import
