// The strokes that one frame already holds, by their points, so that a line drawn many times is kept at most twice.
//
// A line drawn twice can be the edge of two pieces, each plotted whole; no line borders more than two, so further
// copies, as of a plotter that goes over a cut line again and again, say nothing new, while each would cost the
// analysis as much as a line of its own.
#pragma once

#include "PlotFileRead/PlotPath.h"

#include <unordered_map>
#include <vector>

namespace OrvelSystem::Import {

class DrawnStrokes
{
public:
    /// Whether two strokes of the same piece through the same points were kept before: in either direction, and a
    /// closed stroke from any of its points. A stroke that is to be kept is counted.
    bool drawnTwice(const PlotPath& stroke);
    /// Forgets every stroke, as when the frame moves away from the positions it was read at.
    void clear() { m_drawn.clear(); }

private:
    struct Drawn {
        int piece;
        std::vector<Point2D> points;
        bool operator==(const Drawn&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Drawn& drawn) const;
    };

    std::unordered_map<Drawn, int, Hash> m_drawn;
};

} // namespace OrvelSystem::Import
