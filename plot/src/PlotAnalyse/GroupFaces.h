// The pieces of a group, found from where its lines lie, whatever order, direction and pen runs they were plotted in.
//
// The walks of the group building take the ways out of a junction in the order of the strokes, not of their directions,
// so where a line divides a piece they give its parts, the whole and odd mixtures of both; they only gather the group.
// Going round the graph always by the sharpest turn to the left instead gives each area that the lines enclose exactly
// once. Areas that meet along a
// line drawn once are one piece, and that line is an inner line of it; a line drawn twice, once with each of two pieces
// that share an edge, keeps them apart, since the two strokes enclose nothing between them.
#pragma once

#include "PlotAnalyse/GroupeAnalyse.h"

#include <memory>
#include <vector>

namespace OrvelSystem::Import {

struct GroupFaces {
    /// One closed walk for each piece, counter-clockwise.
    std::vector<std::unique_ptr<GabaritAnalyse>> pieces;
    /// The lines inside them, each in one direction.
    std::vector<PointCheminVoisin*> innerLines;
};

/// The pieces and inner lines of the active lines connected to the group's outlines.
GroupFaces facesOf(const GroupeAnalyse& group);

/// The same, found once for the group and kept with it; the group's active lines must not change after.
const GroupFaces& piecesOf(GroupeAnalyse& group);

/// The points of a link's stretch, in its direction.
std::vector<Point> stretchOf(const PointCheminVoisin& link);

/// The link that goes on from `arrival` along the same stroke, where the stroke passes through the far node.
PointCheminVoisin* onAlongItsStroke(const PointCheminVoisin* arrival);

/// Whether strokes only pass through the node, none ending there, and at most two of them are more than loose lines.
bool strokesOnlyCrossAt(const PointChemin* node);

/// The links from `first` on along its stroke, carried straight through the places where strokes only cross, up to
/// the first place where a stroke ends or more meet: what a way out of a place shows lies along all of them.
std::vector<PointCheminVoisin*> wayThroughCrossings(PointCheminVoisin* first);

/// Whether a closed ring encloses nothing: it only goes there and back again.
bool enclosesNothing(const std::vector<Point>& ring);

} // namespace OrvelSystem::Import
