/*
 * Finds the frame before a given one by walking the list and comparing addresses, remembering the
 * last frame passed.
 */
#include "PlotFileRead/PlotFileContent.h"

namespace OrvelSystem::Import {

PlotFileFrame* PlotFileContent::Precedent(const PlotFileFrame* frame) const
{
    PlotFileFrame* previous = nullptr;
    for (const auto& candidate : frames) {
        if (candidate.get() == frame)
            return previous;
        previous = candidate.get();
    }
    return nullptr;
}

} // namespace OrvelSystem::Import
