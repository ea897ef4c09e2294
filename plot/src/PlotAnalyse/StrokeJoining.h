// The strokes of a plot as one drawing, whatever the order, direction and pen runs the plotter chose for them.
#pragma once

#include "PlotFileRead/PlotFileContent.h"

#include <memory>
#include <vector>

namespace OrvelSystem::Import {

/// Strokes meet where their places lie this close (cm): more than a step of any plotter or cutter, whose units are a
/// fortieth of a millimetre and a hundredth of an inch, and less than the gap between pieces nested in a marker. A file
/// read at a scale whose steps are longer joins ends within one and a half of its steps, and meets an edge within one.
inline constexpr double kJoinTolerance = 0.03;
/// Points of one stroke this close (cm) are one point: three plotter units, far below what a pattern maker draws, yet
/// short of the side of a drill mark or a notch tick. A plotter that draws a corner twice a unit apart, or steps out to
/// a unit and back, draws one corner, and the short step would read as a cut or a bend in the curve.
inline constexpr double kOnePoint = kJoinTolerance / 4;

/// The strokes of one content, joined where they meet.
struct JoinedStrokes {
    /// Each stroke runs between two places where it meets others, or ends free, or is closed.
    std::vector<std::unique_ptr<PlotPath>> strokes;
    /// Whether a stroke of one frame went on in the next.
    bool framesContinue = false;
};

/// Makes one drawing of the strokes of every frame. Where an end of a stroke lies within `kJoinTolerance` of another
/// stroke, on an end, a vertex or part way along an edge, the two get one common point there, and a vertex is added
/// where there was none. Strokes that meet end to end with nothing else there become one stroke; a stroke plotted
/// twice, either way, is taken once, unless it is the edge that two closed shapes share, when each copy goes on with
/// the shape on its side; and a closed stroke starts where nothing else meets it. The result, its order included,
/// depends only on the drawing. The strokes of a cut file meet only those of their own piece.
JoinedStrokes joinStrokes(const PlotFileContent& content);

} // namespace OrvelSystem::Import
