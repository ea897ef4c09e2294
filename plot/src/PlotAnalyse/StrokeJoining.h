// The strokes of a plot as one drawing, whatever the order, direction and pen runs the plotter chose for them.
#pragma once

#include "PlotAnalyse/Thresholds.h"
#include "PlotFileRead/PlotFileContent.h"

#include <memory>
#include <vector>

namespace OrvelSystem::Import {

/// The strokes of one content, joined where they meet.
struct JoinedStrokes {
    /// Each stroke runs between two places where it meets others, or ends free, or is closed.
    std::vector<std::unique_ptr<PlotPath>> strokes;
    /// Whether a stroke of one frame went on in the next.
    bool framesContinue = false;
    /// The frame drawn round the whole marker, left out of the strokes; empty where there is none.
    std::vector<Point> border;
};

/// Makes one drawing of the strokes of every frame. Where an end of a stroke lies within `kJoinTolerance` of another
/// stroke, on an end, a vertex or part way along an edge, the two get one common point there, and a vertex is added
/// where there was none. Strokes that meet end to end with nothing else there become one stroke; a stroke plotted
/// twice, either way, is taken once, unless it is the edge that two closed shapes share, when each copy goes on with
/// the shape on its side; and a closed stroke starts where nothing else meets it. The result, its order included,
/// depends only on the drawing. The strokes of a cut file meet only those of their own piece.
JoinedStrokes joinStrokes(const PlotFileContent& content);

/// Whether the strokes of a content, those of each piece of a cut file among themselves, cross each other more than
/// `kMostCrossings` times and more than once for every `kSegmentsPerCrossing` segments, found before anything else is
/// worked out.
bool crossesTooOften(const PlotFileContent& content);

} // namespace OrvelSystem::Import
