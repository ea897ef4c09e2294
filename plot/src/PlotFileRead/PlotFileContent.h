#pragma once

#include "PlotFileRead/PlotFileFrame.h"

#include <memory>

namespace OrvelSystem::Import {

/// What a plot or cut file holds once it is read: its frames, in reading order, in centimetres.
class PlotFileContent
{
public:
    enum class Kind : short { HPGL = 1, STD = 2, CutFile = 3 };

    explicit PlotFileContent(Kind fileKind) : kind(fileKind) {}

    void Add(std::unique_ptr<PlotFileFrame> frame) { frames.Ajouter_Fin(std::move(frame)); }
    /// The frame before the given one; null for the first, and for a frame of another content.
    PlotFileFrame* Precedent(const PlotFileFrame* frame) const;

    OwningList<PlotFileFrame> frames;
    Kind kind;
    /// Centimetres in one step of the file, as it was read; 0 where not known.
    double unit = 0.0;
};

} // namespace OrvelSystem::Import
