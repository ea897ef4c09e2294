// Exporters write some points of a line twice, the copies rounded a few tenths of a millimetre apart in some sizes and
// not in others: a corner at the end of one polyline and again at the start of the next, or twice within one. Left as
// they are, the sizes of a piece no longer draw the same points, and the piece cannot be graded.
#pragma once

#include "DxfPiece.h"

#include <string>
#include <vector>

namespace OrvelSystem::DXF {

/// How far apart the two copies of a point drawn twice may lie, on a piece whose box has this diagonal.
double drawnTwiceDistance(double pieceSize);

/// The diagonal of the box around the vertices of the lines; 0 when they have none.
double sizeOf(const std::vector<const Polyline*>& lines);
double sizeOf(const PolylineMap& lines);

/// Where two copies of a point become one, the one kept takes what either marks: a notch, a corner before a curve
/// point, a curve point before a plain vertex, the higher grade rule. Either copy being one that every size draws
/// makes the one point such a vertex.
void joinMarks(Point& kept, const Point& dropped);

/// Makes one point of each point that the copies of a piece, one for each of its sizes, draw twice, in each line of
/// every copy, before the sizes are paired point by point. Points that every size draws apart stay apart, however
/// close the grading brings them. Of the two copies, the one that stays is the one where the other sizes, in the
/// order of `sizeOrder`, put the point, whatever the direction or start of the line. Where the sizes are `alike`
/// (every size draws the same lines with as many points), they still are once joined: a pair is joined only where
/// every size that pairs with it draws it so.
void joinPointsDrawnTwice(std::vector<DxfPiece>& sizes, const std::vector<std::string>& sizeOrder, bool alike = false);

} // namespace OrvelSystem::DXF
